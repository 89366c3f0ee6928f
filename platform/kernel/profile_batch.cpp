/*
 * Holds at most one open batch: beginning reads and parses the file, writers find the batch by its
 * exact path, and ending writes the edited document once.
 */
#include "platform/kernel/profile_batch.h"

#include "platform/kernel.h"
#include "platform/kernel/profile_file.h"

namespace platform::profile {
namespace {

std::optional<Batch> batch;

}  // namespace

Batch* OpenBatch(const std::string& path) {
  return batch && batch->path == path ? &*batch : nullptr;
}

}  // namespace platform::profile

void platform::BeginProfileBatch(LPCSTR file) {
  using namespace platform::profile;
  batch.reset();
  auto path = ResolvePath(file);
  if (!path) return;  // the writes then fail as they would alone
  Batch opened{*path, std::nullopt, "", false};
  if (auto bytes = ReadFile(*path)) {
    opened.document = Document::Parse(*bytes);
  } else {
    // The batch opens even so: without a document, writes to this path and the end of the batch
    // fail with this reason.
    opened.readError = LastProfileError();
  }
  batch = std::move(opened);
}

BOOL platform::EndProfileBatch() {
  using namespace platform::profile;
  if (!batch) return TRUE;
  // Taken out first, so the batch is closed whichever way the end goes.
  Batch ended = std::move(*batch);
  batch.reset();
  if (!ended.document) {
    SetLastError(ended.readError);
    return FALSE;
  }
  if (!ended.changed) return TRUE;
  return ReplaceFile(ended.path, ended.document->Serialize()) ? TRUE : FALSE;
}
