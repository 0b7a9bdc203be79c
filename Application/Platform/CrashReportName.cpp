/*
 * Converts a clock reading into local date fields and formats crash report names, using integer
 * arithmetic and caller-supplied buffers only. ToLocalTimeParts applies the offset, splits whole
 * days with FloorDiv and turns them into a date with CivilFromDays. Appender writes into a fixed
 * buffer, dropping what does not fit but remembering the overflow. AppendTimestamp builds on it
 * for both FormatDumpTimestamp and FormatCrashReportPath.
 */
#include "Platform/CrashReportName.h"

namespace Fenmoor::Platform
{
    namespace
    {
        // Days since 1970-01-01 to a proleptic Gregorian date (the civil-from-
        // days algorithm over 400-year eras).
        void CivilFromDays(int64_t days, int32_t& year, int32_t& month, int32_t& day)
        {
            days += 719468;
            // Floors the division so days before the era start fall into the previous 146097-day
            // era. Example: day 0 comes out as 1970-01-01.
            const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
            const int64_t dayOfEra = days - era * 146097;
            const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
            const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
            const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
            day = int32_t(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
            month = int32_t(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
            year = int32_t(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
        }

        int64_t FloorDiv(int64_t value, int64_t divisor)
        {
            const int64_t quotient = value / divisor;
            // Rounds toward minus infinity: -1 second gives day -1, and secondOfDay 86399, i.e.
            // 23:59:59 on 1969-12-31.
            return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
        }

        class Appender
        {
        public:
            Appender(char* out, std::size_t capacity) : m_Out(out), m_Capacity(capacity) {}

            void Text(const char* text)
            {
                while (*text)
                    Char(*text++);
            }

            void Number(int64_t value, int minimumDigits)
            {
                // The magnitude is negated as unsigned, so the most negative value still converts.
                uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
                if (value < 0)
                    Char('-');
                char digits[20];
                int count = 0;
                do
                {
                    digits[count++] = char('0' + magnitude % 10);
                    magnitude /= 10;
                } while (magnitude != 0);
                // Zeros come after any sign: Number(7, 2) gives "07", Number(-5, 3) gives "-005".
                for (int pad = count; pad < minimumDigits; ++pad)
                    Char('0');
                while (count > 0)
                    Char(digits[--count]);
            }

            void Char(char c)
            {
                // A byte is always kept for the terminator; the length still counts dropped
                // characters. Example: capacity 4 and "abcd" leave "abc" with m_Overflow set.
                if (m_Length + 1 < m_Capacity)
                    m_Out[m_Length] = c;
                else
                    m_Overflow = true;
                ++m_Length;
            }

            bool Finish()
            {
                if (m_Capacity == 0)
                    return false;
                // Terminates after the last stored character. False when anything was dropped, or
                // when capacity is zero and nothing could be written.
                m_Out[m_Length < m_Capacity ? m_Length : m_Capacity - 1] = '\0';
                return !m_Overflow;
            }

        private:
            char* m_Out;
            std::size_t m_Capacity;
            std::size_t m_Length = 0;
            bool m_Overflow = false;
        };

        void AppendTimestamp(Appender& out, const LocalTimeParts& time)
        {
            // A minimum of two digits, so four-digit years pass unchanged.
            out.Number(time.year, 2);
            out.Char('-');
            out.Number(time.month, 2);
            out.Char('-');
            out.Number(time.day, 2);
            out.Char('_');
            out.Number(time.hour, 2);
            out.Char('-');
            out.Number(time.minute, 2);
            out.Char('-');
            out.Number(time.second, 2);
            out.Char('-');
            out.Number(time.millisecond, 3);
        }
    }

    LocalTimeParts ToLocalTimeParts(int64_t utcSeconds, int64_t nanoseconds, int64_t utcOffsetSeconds)
    {
        const int64_t local = utcSeconds + utcOffsetSeconds;
        const int64_t days = FloorDiv(local, 86400);
        const int64_t secondOfDay = local - days * 86400;

        LocalTimeParts time;
        CivilFromDays(days, time.year, time.month, time.day);
        time.hour = int32_t(secondOfDay / 3600);
        time.minute = int32_t(secondOfDay / 60 % 60);
        time.second = int32_t(secondOfDay % 60);
        // Truncated, not rounded: 7999999 ns gives 7.
        time.millisecond = int32_t(nanoseconds / 1000000);
        return time;
    }

    std::string FormatDumpTimestamp(const LocalTimeParts& time)
    {
        char buffer[64];
        Appender out(buffer, sizeof buffer);
        AppendTimestamp(out, time);
        // The fixed fields fit the 64 bytes, so the result is ignored.
        out.Finish();
        return buffer;
    }

    bool FormatCrashReportPath(char* out, std::size_t capacity, const char* prefix,
                               const LocalTimeParts& time, int attempt)
    {
        Appender path(out, capacity);
        path.Text(prefix);
        AppendTimestamp(path, time);
        // Attempt 0 is the plain name; attempt 2 turns "...-007.dmp" into "...-007-2.dmp".
        if (attempt != 0)
        {
            path.Char('-');
            path.Number(attempt, 1);
        }
        path.Text(".dmp");
        return path.Finish();
    }
}
