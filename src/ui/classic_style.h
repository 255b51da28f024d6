#pragma once

// The window was designed with the classic look of its controls: grey bevels, captions set
// into the frames of their group boxes, square check boxes. Qt's "Windows" style draws them
// so. Call before the application object is made, with main()'s arguments: a style asked
// for with -style or QT_STYLE_OVERRIDE is left to Qt.
void useClassicStyle(int argc, char **argv);
