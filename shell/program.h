// The program: the command line, the backend it chooses, then the module's entry with what
// remains of the command line; the exit code of the whole run.
#pragma once

namespace shell {

int RunProgram(int argc, char** argv);

}  // namespace shell
