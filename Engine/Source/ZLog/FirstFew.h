#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace ZLog
{
    // The items of one kind that a single warning lists (ids that name
    // nothing, fonts refused...): every item is counted, and the texts of
    // only the first few are kept, so that data that repeats a fault a
    // million times gives one line of a bounded length.
    class FirstFew
    {
    public:
        explicit FirstFew(std::size_t kept = 5) : m_Kept(kept) {}

        // makeText (a callable giving the item's text) is called only for
        // an item that is kept.
        template <class MakeText>
        void Add(MakeText&& makeText)
        {
            ++m_Count;
            if (m_Texts.size() < m_Kept)
                m_Texts.push_back(std::forward<MakeText>(makeText)());
        }

        std::size_t Count() const { return m_Count; }
        bool Empty() const { return m_Count == 0; }
        // The kept texts joined by ", ", followed by " and N more" when
        // items were left out.
        std::string List() const;

    private:
        std::size_t m_Kept;
        std::size_t m_Count = 0;
        std::vector<std::string> m_Texts;
    };
}
