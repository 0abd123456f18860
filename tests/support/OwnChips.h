// A chip of one's own with every figure of the LM317's datasheets typed in, as the tests of the
// model, of its texts and of its form start from.
#pragma once

#include "DesignCheck.h"

#include <string>

inline trinor::design::OwnChip Lm317AsOwnChip(std::string name)
{
    trinor::design::OwnChip chip;
    chip.name = std::move(name);
    chip.vrefMin = 1.20;
    chip.vrefTyp = 1.25;
    chip.vrefMax = 1.30;
    chip.iadjTyp = 50e-6;
    chip.iadjMax = 100e-6;
    chip.minimumLoadTypical = 3.5e-3;
    chip.minimumLoadMaximum = 10e-3;
    chip.largestDifference = 40;
    chip.specifiedHeadroom = 3;
    chip.dropoutHeadroom = 2.5;
    chip.limitDifference = 15;
    chip.limitCurrent = 1.5;
    chip.limitDifference2 = 40;
    chip.limitCurrent2 = 0.15;
    chip.tjMax = 125;
    chip.thetaJC = 5;
    chip.thetaJA = 65;
    return chip;
}
