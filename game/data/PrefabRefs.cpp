/*
 * Holds template paths in two maps: one keeps what was set, the other is a registry with an entry
 * for each catalogue car and its reflection. Paths set before the build wait in the first map
 * until Init copies them over; later ones go into both. LoadItem builds the registry itself if
 * Awake has not run, then looks up the path, instantiates it and renames the copy.
 */
#include "game/data/PrefabRefs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/math/Quaternion.h"

#include <algorithm>

namespace vel
{

// Only one suffix is cut, so "AudiA4Reflection" is checked as "AudiA4". The match is
// case-sensitive.
bool PrefabRefs::IsRegisteredName(std::string_view aName)
{
    std::string_view car = aName;
    if (car.ends_with(REFLECTION_SUFFIX))
        car.remove_suffix(REFLECTION_SUFFIX.size());
    return std::find(CAR_ORDER.begin(), CAR_ORDER.end(), car) != CAR_ORDER.end();
}

bool PrefabRefs::SetTemplate(std::string_view aName, std::string aTemplatePath)
{
    if (!IsRegisteredName(aName))
    {
        Log::Warning("PrefabRefs: \"" + std::string(aName) + "\" is no catalogue car or reflection");
        return false;
    }
    mTemplates[std::string(aName)] = std::move(aTemplatePath);
    if (mBuilt)
        mPrefabsByName[std::string(aName)] = mTemplates[std::string(aName)];
    return true;
}

void PrefabRefs::Init()
{
    // Init may run again, since the registry is rebuilt in full from mTemplates.
    mPrefabsByName.clear();
    for (const std::string_view car : CAR_ORDER)
    {
        for (const std::string& name : {std::string(car), std::string(car) + std::string(REFLECTION_SUFFIX)})
        {
            const auto found = mTemplates.find(name);
            mPrefabsByName[name] = found != mTemplates.end() ? found->second : std::string();
        }
    }
    mBuilt = true;
}

GameObject* PrefabRefs::LoadItem(std::string_view aResourceName, const Vector3& aPosition,
                                 const Vector3& aRotation)
{
    if (!mBuilt)
        Init();
    const auto found = mPrefabsByName.find(aResourceName);
    // A registered name with an empty path counts as having no template.
    if (found == mPrefabsByName.end() || found->second.empty())
    {
        Log::Warning("PrefabRefs: no template for \"" + std::string(aResourceName) + "\"");
        return nullptr;
    }
    const Quaternion rotation = Quaternion::Euler(aRotation);
    GameObject* copy = Templates::Instantiate(found->second, aPosition, rotation);
    if (copy == nullptr)
        return nullptr;
    const std::size_t slash = aResourceName.rfind('/');
    copy->SetName(
        std::string(slash == std::string_view::npos ? aResourceName : aResourceName.substr(slash + 1)));
    return copy;
}

} // namespace vel
