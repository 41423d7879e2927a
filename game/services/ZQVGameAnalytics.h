#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vel
{

// The analytics library's start-up, once per run. Local: one log line, no events.
class ZQVGameAnalytics : public Behaviour
{
public:
    static ZQVGameAnalytics& Instance();
    void Awake() override;

private:
    static inline Ref<ZQVGameAnalytics> mInstance;
};

} // namespace vel
