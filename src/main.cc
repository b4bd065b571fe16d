// The program entry: one command per run, one catch for every failure.
#include <cstdio>
#include <exception>

#include "commands.h"

int main(int argc, char** argv) {
  try {
    return rechnung::RunCommand(rechnung::TArguments(argc, argv));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  } catch (...) {
    std::fprintf(stderr, "Unbekannter Fehler.\n");
    return 1;
  }
}
