#include "texeditor/app/startup.h"

int main(int argc, char** argv) { return texfab::RunTexfab(argc, argv); }
