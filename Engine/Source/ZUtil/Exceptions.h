#pragma once
#include <stdexcept>
#include <string>

namespace ZUtil
{
    // The engine's failures; each carries only its message. Data errors share
    // DataException, so a handler for InvalidDataException also catches
    // UnexpectedEndOfFileException.
    class DataException : public std::runtime_error
    {
    public:
        explicit DataException(const std::string& message) : std::runtime_error(message) {}
    };

    class InvalidDataException : public DataException
    {
    public:
        explicit InvalidDataException(const std::string& message) : DataException(message) {}
    };

    // A read that found fewer bytes than asked, or a write that failed.
    class UnexpectedEndOfFileException : public InvalidDataException
    {
    public:
        explicit UnexpectedEndOfFileException(const std::string& message) : InvalidDataException(message) {}
    };

    // Saved object state that fails its consistency checks on restore.
    class DeserializationException : public std::runtime_error
    {
    public:
        explicit DeserializationException(const std::string& message) : std::runtime_error(message) {}
    };

    class InvalidOperationException : public std::runtime_error
    {
    public:
        explicit InvalidOperationException(const std::string& message) : std::runtime_error(message) {}
    };

    class NotSupportedException : public std::runtime_error
    {
    public:
        explicit NotSupportedException(const std::string& message) : std::runtime_error(message) {}
    };

    class FreeTypeException : public std::runtime_error
    {
    public:
        explicit FreeTypeException(const std::string& message) : std::runtime_error(message) {}
    };

    class OpenGLESException : public std::runtime_error
    {
    public:
        explicit OpenGLESException(const std::string& message) : std::runtime_error(message) {}
    };
}
