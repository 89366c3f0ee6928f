// LoadBitmap: a 1-bit BITMAP resource as a monochrome device bitmap.
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/kernel/dib_reader.h"
#include "platform/kernel/resource_lookup.h"

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
  if (instance == nullptr || name == nullptr) return nullptr;
  auto mono =
      platform::kernel::ReadMonochromeDib(platform::kernel::FindResourceData(instance, name, RT_BITMAP));
  if (!mono) return nullptr;
  return CreateBitmap(mono->width, mono->height, 1, 1, mono->rows.data());
}
