#include "texeditor/app/startup.h"
#include "texture/file_writer.h"

int main(int argc, char** argv) {
  texfab::IgnoreFileSizeSignal();
  return texfab::RunTexfab(argc, argv);
}
