#include "engine/core/Log.h"

int main()
{
    vel::Log::Info("velocitra: starting");
    return 0;
}
