#pragma once

#include <QString>

#include <exception>
#include <string>

#include <numbers/ConvertError.h>

#include "ShownText.h"

// The error that an event handler may let escape; the event dispatch hands it to the error display.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), shown_(message_), utf8_(message_.toStdString())
    {
    }
    // A message about a text the operator typed, made from a format with %1 where the text goes. The
    // message holds the text as typed; the one shown sets it apart and makes its invisible characters seen.
    Exception(const QString& format, const QString& typed)
        : message_(format.arg(typed)), shown_(format.arg(shownTypedText(typed))), utf8_(message_.toStdString())
    {
    }
    explicit Exception(const EConvertError& error)
        : Exception(error.typed() ? Exception(error.format(), *error.typed()) : Exception(error.message()))
    {
    }

    const QString& message() const { return message_; }
    const QString& shownMessage() const { return shown_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    QString shown_;
    std::string utf8_;
};
