// The printed check's blocks, in the order the sheet stacks them: the title with the verdict
// and what to change first, the circuit beside the inputs, the parts, the band picture and one
// block for each section of figures. Each starts a new page when it does not fit below the
// cursor, and moves the cursor past itself.
#pragma once

#include "CheckTexts.h"
#include "PartsList.h"
#include "SheetPage.h"

namespace trinor::check {
struct CheckSheet;
}

namespace trinor::check::sheet {

struct Circuit;

void Title(TSheetPage& s, const CheckSheet& sheet, const CheckView& view);
// The circuit on the left, the inputs beside it.
void CircuitAndInputs(TSheetPage& s, const CheckSheet& sheet, const Circuit& circuit);
void PartsTable(TSheetPage& s, const QList<Part>& parts);
// The window's own band picture, scaled to the paper, with its rows as text under it; or the
// note that stands for it.
void BandBlock(TSheetPage& s, const CheckView& view);
// The section's heading, never left alone at a page's foot, then each figure with its icon.
void SectionBlock(TSheetPage& s, const Section& section);

}  // namespace trinor::check::sheet
