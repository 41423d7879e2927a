#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vel
{

// The records of one kind, owned by name and listed in the order they were added; the
// career missions and the cars keep theirs so.
template <class T> class NamedRecords
{
public:
    T* Find(std::string_view aName) const
    {
        const auto found = mByName.find(aName);
        return found != mByName.end() ? found->second.get() : nullptr;
    }

    // The caller has checked that no record has aName yet.
    T* Add(std::string_view aName, std::unique_ptr<T> aRecord)
    {
        T* raw = aRecord.get();
        mByName.emplace(std::string(aName), std::move(aRecord));
        mInOrder.push_back(raw);
        return raw;
    }

    const std::vector<T*>& InOrder() const { return mInOrder; }

private:
    std::map<std::string, std::unique_ptr<T>, std::less<>> mByName;
    std::vector<T*> mInOrder;
};

} // namespace vel
