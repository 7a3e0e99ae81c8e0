#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QtEndian>

// Small PDF files written by hand for the viewer's tests: portrait pages, each with one line of
// text ("Page N hello world") unless `text` is off, and further objects (an outline) given as
// they are written. Objects 1 to 3 are the catalogue, the page tree and the font; page N
// (0-based) is object 4 + 2N, its content the object after it, and the further objects follow
// from `firstObject()`.
struct TinyPdf {
    int pages = 3;
    bool text = true;
    QByteArray catalogue;
    QList<QByteArray> objects;
    // The page tree's root in place of the plain one over every page.
    QByteArray pageTree;
    // Pages (0-based) of another size than 300 by 400 points, with their media box.
    QHash<int, QByteArray> mediaBoxes;

    int firstObject() const { return 4 + 2 * pages; }
    static QByteArray ref(int number) { return QByteArray::number(number) + " 0 R"; }
    QByteArray pageRef(int page) const { return ref(4 + 2 * page); }

    // With `packed`, the further objects go into a compressed object stream. The file then has
    // no cross-reference entries for them: only for reading the objects without a PDF library.
    QByteArray build(bool packed = false) const {
        QList<QByteArray> all;
        QByteArray packedStream;
        QByteArray kids;
        for (int i = 0; i < pages; ++i)
            kids += pageRef(i) + " ";
        all << "<< /Type /Catalog /Pages 2 0 R " + catalogue + " >>";
        all << (pageTree.isEmpty() ? "<< /Type /Pages /Kids [" + kids + "] /Count " +
                                         QByteArray::number(pages) + " >>"
                                   : pageTree);
        all << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
        for (int i = 0; i < pages; ++i) {
            all << "<< /Type /Page /Parent 2 0 R /MediaBox " +
                       mediaBoxes.value(i, "[0 0 300 400]") +
                       " /Resources << /Font << /F1 3 0 R >> >> /Contents " + ref(5 + 2 * i) +
                       " >>";
            const QByteArray content = text ? "BT /F1 18 Tf 30 300 Td (Page " +
                                                  QByteArray::number(i + 1) + " hello world) Tj ET"
                                            : "0.5 g 30 30 240 340 re f";
            all << "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
                       "\nendstream";
        }
        if (packed) {
            QByteArray header, body;
            for (int i = 0; i < objects.size(); ++i) {
                header += QByteArray::number(firstObject() + i) + " " +
                          QByteArray::number(body.size()) + " ";
                body += objects[i] + "\n";
            }
            // qCompress writes the length first, then the zlib stream a PDF filter reads.
            const QByteArray stream = qCompress(header + body).mid(4);
            packedStream = "<< /Type /ObjStm /N " + QByteArray::number(objects.size()) +
                           " /First " + QByteArray::number(header.size()) +
                           " /Filter /FlateDecode /Length " + QByteArray::number(stream.size()) +
                           " >>\nstream\n" + stream + "\nendstream";
        } else {
            all += objects;
        }
        QByteArray out = "%PDF-1.5\n";
        QList<qsizetype> offsets;
        for (int i = 0; i < all.size(); ++i) {
            offsets << out.size();
            out += QByteArray::number(i + 1) + " 0 obj\n" + all[i] + "\nendobj\n";
        }
        // Numbered apart from the packed objects, outside the cross-reference table.
        if (!packedStream.isEmpty())
            out += "900 0 obj\n" + packedStream + "\nendobj\n";
        const qsizetype xref = out.size();
        out += "xref\n0 " + QByteArray::number(all.size() + 1) + "\n0000000000 65535 f \n";
        for (const qsizetype offset : offsets)
            out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        out += "trailer\n<< /Size " + QByteArray::number(all.size() + 1) +
               " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        return out;
    }
};
