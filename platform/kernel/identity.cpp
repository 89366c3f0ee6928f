/*
 * Keeps the program's one identity, default-built until it is set, and lends it out by reference.
 */
#include "platform/identity.h"

namespace platform {
namespace {

ProgramIdentity& Identity() {
  static ProgramIdentity identity;
  return identity;
}

}  // namespace

void SetProgramIdentity(ProgramIdentity identity) {
  Identity() = std::move(identity);
}

const ProgramIdentity& CurrentProgramIdentity() {
  return Identity();
}

}  // namespace platform
