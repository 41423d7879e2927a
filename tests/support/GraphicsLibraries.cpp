/*
 * Collects the names of loaded libraries that look like parts of the graphics driver, then pins
 * each one.
 */
#include "GraphicsLibraries.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace vel::test
{

void PinGraphicsLibraries()
{
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* aInfo, size_t, void* aNames) {
            std::string name = aInfo->dlpi_name != nullptr ? aInfo->dlpi_name : "";
            for (const char* part : {"EGL", "GLES", "dri", "gallium", "glapi", "LLVM", "mesa"})
                if (name.find(part) != std::string::npos)
                {
                    static_cast<std::vector<std::string>*>(aNames)->push_back(name);
                    break;
                }
            return 0;
        },
        &names);
    // RTLD_NOLOAD brings in nothing new, it only finds a library already loaded; RTLD_NODELETE
    // then keeps it mapped after its last handle closes.
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace vel::test
