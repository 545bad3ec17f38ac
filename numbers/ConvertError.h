#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <string>

// Raised when a text is no number. The text as typed is kept apart from the message's words (a format with
// %1 where it goes), so that whoever shows the message can set the text apart from them.
class EConvertError : public std::exception {
public:
    explicit EConvertError(QString message) : format_(std::move(message)), utf8_(this->message().toStdString()) {}
    EConvertError(QString format, QString typed)
        : format_(std::move(format)), typed_(std::move(typed)), utf8_(message().toStdString())
    {
    }

    QString message() const { return typed_ ? format_.arg(*typed_) : format_; }
    const QString& format() const { return format_; }
    const std::optional<QString>& typed() const { return typed_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString format_;
    std::optional<QString> typed_;
    std::string utf8_;
};
