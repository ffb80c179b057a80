// The chromatogram list of a page, as the folder scan fills it: the main
// window shows it in a list view, a ChromList keeps it in memory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace korvel::core {

struct ChromListItem {
    std::string Caption;   // a blank and the file name, as the file system gives it
    std::string DateText;  // date, time and sample of the header (code page 1251);
    std::string TimeText;  // the sample with its line breaks made blanks,
    std::string Sample;    // at most 255 characters of it
};

class ChromListSink {
public:
    virtual ~ChromListSink() = default;
    virtual void Clear() = 0;
    virtual void Add(ChromListItem item) = 0;
    virtual std::size_t Count() const = 0;
    virtual void Select(std::size_t index) = 0;
};

// A list kept in memory.
class ChromList final : public ChromListSink {
public:
    void Clear() override
    {
        Items.clear();
        Selected.clear();
    }
    void Add(ChromListItem item) override { Items.push_back(std::move(item)); }
    std::size_t Count() const override { return Items.size(); }
    void Select(std::size_t index) override { Selected.push_back(index); }

    std::vector<ChromListItem> Items;
    std::vector<std::size_t> Selected;  // indices of the selected items, in the order selected
};

}  // namespace korvel::core
