// Things looked up by name and then by number: each name keeps the number it
// was first given, and a thing added again under a name already taken
// replaces the old one in place.
#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

template <class T>  // T has a std::string `name`
class named_list {
public:
    int add(T item) {
        auto it = by_name_.find(item.name);
        if (it != by_name_.end()) {
            items_[static_cast<std::size_t>(it->second)] = std::move(item);
            return it->second;
        }
        int id = static_cast<int>(items_.size());
        by_name_[item.name] = id;
        items_.push_back(std::move(item));
        return id;
    }
    int find(const std::string& name) const {  // -1 when unknown
        auto it = by_name_.find(name);
        return it == by_name_.end() ? -1 : it->second;
    }
    const T& operator[](int id) const { return items_[static_cast<std::size_t>(id)]; }
    bool valid(int id) const { return id >= 0 && static_cast<std::size_t>(id) < items_.size(); }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<T> items_;
    std::unordered_map<std::string, int> by_name_;
};

}  // namespace eng
