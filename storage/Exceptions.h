#pragma once

#include <QString>
#include <exception>

// The program's error model: core code throws these, screens catch what they can
// report, and the program-wide error screen catches the rest.
class EBrelvaneError : public std::exception {
public:
    explicit EBrelvaneError(QString message = {}) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& Message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A data file cannot be opened, read, written or renamed.
class EXMLIOError : public EBrelvaneError {
    using EBrelvaneError::EBrelvaneError;
};

// A block fails its checksum or does not parse: a damaged file or a wrong password.
class EInvalidXMLFile : public EBrelvaneError {
    using EBrelvaneError::EBrelvaneError;
};

// Compressed text that zlib cannot inflate. It is a damaged file too, so callers that
// catch EInvalidXMLFile handle it without knowing about compression.
class ECompressionError : public EInvalidXMLFile {
    using EInvalidXMLFile::EInvalidXMLFile;
};

// A record lacks an attribute its owner requires, or holds one that is not a number.
// Loading of that record is abandoned like that of any other damaged record.
class EMissingAttribute : public EInvalidXMLFile {
    using EInvalidXMLFile::EInvalidXMLFile;
};

// An internal inconsistency; the message says which.
class EInternalError : public EBrelvaneError {
    using EBrelvaneError::EBrelvaneError;
};

class EUserCreationError : public EBrelvaneError {
    using EBrelvaneError::EBrelvaneError;
};

class EUserLogInfoMissing : public EBrelvaneError {
    using EBrelvaneError::EBrelvaneError;
};
