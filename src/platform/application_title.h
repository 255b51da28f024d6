#pragma once

class QString;
class QWidget;

// The text of the program's taskbar entry, kept apart from the window's caption. On X11
// it is the window's icon name, rewritten on the live window so the taskbar follows it.
void setApplicationTitle(QWidget *window, const QString &title);
