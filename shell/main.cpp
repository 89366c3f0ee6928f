/*
 * Hands the command line on unchanged and returns the exit code.
 */
#include "shell/program.h"

int main(int argc, char** argv) {
  return shell::RunProgram(argc, argv);
}
