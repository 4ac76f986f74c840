#pragma once
// The codes of a table read once, when a run has at least as many rows as
// the table has records: a code missing from them needs no seek (a record
// the seek finds has its code here). Over fewer rows nothing is read and
// every code may be there.

#include <QSet>
#include <QString>

#include <cstdint>

namespace vorn {

class Tabella;

class Codici_letti
{
public:
    // t null: nothing read. chiave: the code of the record t is on.
    Codici_letti(Tabella *t, uint32_t righe, QString (*chiave)(const Tabella &));
    bool Forse(const QString &codice) const { return !m_letti || m_codici.contains(codice); }
    void Aggiungi(const QString &codice)
    {
        if (m_letti)
            m_codici.insert(codice);
    }
    // The CODICE field, upper case.
    static QString Codice(const Tabella &t);

private:
    QSet<QString> m_codici;
    bool m_letti = false;
};

} // namespace vorn
