// The module's own resources, compiled from marbeck.rc by the resource compiler. The program
// registers them with the platform at start: platform::RegisterModule(ModuleResources()).
#pragma once

#include "platform/kernel/resource_table.h"

namespace resources {

const platform::ResourceTable& ModuleResources();

}  // namespace resources
