// The program's help viewer and the opener of documents that other programs show.
#pragma once

#include <QString>

class QWidget;

namespace trinor {

// Shows topic `topic` of baseDir + "Trinor_Help.hlp" (UTF-8 HTML, one anchor "topic-N"
// per topic) in the one help window of the program, which stays usable beside `owner`
// even when `owner` is modal; a topic the file lacks shows its start. Throws IoError when
// the help file cannot be read.
void OpenHelpTopic(QWidget* owner, const QString& baseDir, int topic);

// Asks the desktop to show the document at `path`. Throws IoError when the file is
// missing or no program can open it.
void OpenDocument(const QString& path);

}  // namespace trinor
