// SPDX-License-Identifier: GPL-3.0-or-later
// The descriptions of the field and the log, made by the window's accessibility factory.
#pragma once

#include <QString>

#include "core/l10n/app_lang.h"

class QAccessibleInterface;
class QLineEdit;

namespace hedgeloom {

class PlotGrid;
class TerminalPane;

// The field as a table of rows × 8 plot cells; a cell's press runs the command a click runs.
QAccessibleInterface* makeFieldAccessible(PlotGrid* grid);
// The log as read-only text, which announces its new lines.
QAccessibleInterface* makeLogAccessible(TerminalPane* pane);
// The command input as an editable line in the game's language.
QAccessibleInterface* makePromptAccessible(QLineEdit* input);

// The text attributes at `offset` of a text of `count` characters that is all in the game's
// language `lang`: one run over the whole text, so readers pick the voice; none off the text.
QString gameLanguageRun(AppLang lang, int offset, int count, int* startOffset, int* endOffset);

}  // namespace hedgeloom
