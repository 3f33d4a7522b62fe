// Writes the guide ("Справка") as an HTML document of its own, from the text the window and the
// page show: the package installs it with the program's documentation.
#include <fstream>
#include <iostream>

#include "view/guide.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: write_guide OUT.html\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << lumenar::guideDocument();
    out.close();
    if (!out) {
        std::cerr << "write_guide: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
