#pragma once

#include <QString>
#include <exception>
#include <memory>
#include <string>

namespace halora {

// The exceptions of the offline book storage. Their text forms are fixed: support staff and
// tools read them.
class BookException : public std::exception {
public:
    explicit BookException(QString text) : m_text(text.toStdString()) {}
    const char *what() const noexcept override { return m_text.c_str(); }

private:
    std::string m_text;
};

// A stored book file is damaged, cut short, reordered or not a book file at all.
class BookIntegrityException : public BookException {
public:
    explicit BookIntegrityException(QString message)
        : BookException(QStringLiteral("BookIntegrityException: ") + message)
        , m_message(std::move(message)) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// A file-system failure of the store (missing file, access refused, disk full).
class BookFileException : public BookException {
public:
    using BookException::BookException;
};

// Reading a stored book failed; `cause` tells why.
class BookUnreadableException : public BookException {
public:
    BookUnreadableException(QString bookId, std::exception_ptr cause)
        : BookException(
              QStringLiteral("BookUnreadableException(%1): %2").arg(bookId, describe(cause)))
        , m_bookId(std::move(bookId))
        , m_cause(std::move(cause)) {}
    const QString &bookId() const { return m_bookId; }
    const std::exception_ptr &cause() const { return m_cause; }

    static QString describe(const std::exception_ptr &error) {
        try {
            if (error)
                std::rethrow_exception(error);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        } catch (...) {
        }
        return QStringLiteral("unknown error");
    }

private:
    QString m_bookId;
    std::exception_ptr m_cause;
};

// A book could not be opened; the message is ready to show to the member.
class BookLoadException : public BookException {
public:
    explicit BookLoadException(QString message)
        : BookException(QStringLiteral("BookLoadException: ") + message)
        , m_message(std::move(message)) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

}  // namespace halora
