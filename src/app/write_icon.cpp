// Writes the program's icon as a PNG file, for the desktop's icon theme.
#include "ui/pictures.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_icon FILE.png\n");
        return 2;
    }
    return programIconImage().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
