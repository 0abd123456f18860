// Help, datasheet, About and exit.
#include "AboutUnit.h"
#include "HelpWindow.h"
#include "Trinor_Unit.h"

void TForm1::N3Click() { trinor::OpenHelpTopic(this, FBaseDir, 1); }

void TForm1::LM317PDF1Click()
{
    trinor::OpenDocument(FBaseDir + QStringLiteral("info/LM317, 117, 217.pdf"));
}

void TForm1::N4Click()
{
    // Built on first use: its fonts and layout would cost every start-up a seventh more.
    if (!AboutForm)
        AboutForm = new TAboutForm(FBaseDir, this);
    AboutForm->exec();
}

void TForm1::N5Click() { close(); }
