// Built into every game module file (not into the framework library): the interface version
// note the host reads before it loads the module.
#include "framework/module.hpp"
#include "platform/modules.hpp"

VANDREL_MODULE_ABI_NOTE(framework::kModuleAbi)
