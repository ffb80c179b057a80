// A message made of a fixed prefix and a list of component names.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace korvel {

class NameList {
public:
    NameList(std::string prefix, std::string_view separator) : text_(std::move(prefix)), separator_(separator) {}

    // The first name follows the prefix directly, every further one the separator.
    void Append(std::string_view name)
    {
        if (count_++ > 0) text_ += separator_;
        text_ += name;
    }
    bool Empty() const { return count_ == 0; }
    // The prefix and the names appended so far.
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    std::string separator_;
    int count_ = 0;
};

}  // namespace korvel
