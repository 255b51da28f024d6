#pragma once

class QString;
class QWidget;

// The text of the program's taskbar entry, kept apart from the window's caption. On X11
// it is the window's icon name, rewritten on the live window so the taskbar follows it.
// Windows' taskbar shows the caption and nothing else: there the window shows this text as
// its caption while it is minimised (THlavniForm::showCaption), as it does on X11.
void setApplicationTitle(QWidget *window, const QString &title);

// Keeps a window of the program off the taskbar and the pager: one entry is the program's.
// Call it before the window is first shown; on X11 the window manager reads the states the
// window carries when it is mapped, and Windows' taskbar the window's style when it is
// shown.
void keepOffTaskbar(QWidget *window);
