// The input stage in words: the section «Питание от сети» with every figure of the worst-case
// table, each row's verdict and what to change, and the suggestions. Qt Core only.
#pragma once

#include "Figures.h"
#include "InputStage.h"

#include <QString>

namespace trinor::check {

// The field a refusal names and what is wrong with it: «Ёмкость: должно быть больше нуля».
QString StageErrorText(const design::StageError& error);
// What is wrong, without the field: «должно быть больше нуля».
QString StageFaultText(const design::StageError& error);

Section InputStageTexts(const design::StagedCheck& staged, const design::StageInputs& inputs);

}  // namespace trinor::check
