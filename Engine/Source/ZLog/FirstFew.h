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
    // million times gives one line of a bounded length. An item's text may
    // show data of a few hundred bytes, so the texts kept are also held to
    // MaxListBytes together; the first is always kept.
    class FirstFew
    {
    public:
        static constexpr std::size_t MaxListBytes = 600;

        explicit FirstFew(std::size_t kept = 5) : m_Kept(kept) {}

        // makeText (a callable giving the item's text) is called only for
        // an item that may be kept.
        template <class MakeText>
        void Add(MakeText&& makeText)
        {
            ++m_Count;
            if (m_Full || m_Texts.size() >= m_Kept)
                return;
            std::string text = std::forward<MakeText>(makeText)();
            // The list stays the first items in order: once one does not
            // fit, no later one is kept.
            if (!m_Texts.empty() && m_Bytes + text.size() > MaxListBytes)
            {
                m_Full = true;
                return;
            }
            m_Bytes += text.size();
            m_Texts.push_back(std::move(text));
        }

        std::size_t Count() const { return m_Count; }
        bool Empty() const { return m_Count == 0; }
        // The kept texts joined by ", ", followed by " and N more" when
        // items were left out.
        std::string List() const;

    private:
        std::size_t m_Kept;
        std::size_t m_Count = 0;
        std::size_t m_Bytes = 0;
        bool m_Full = false;
        std::vector<std::string> m_Texts;
    };
}
