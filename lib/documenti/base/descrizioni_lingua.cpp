/*
 * Rewrites the descriptions of a document's lines, either from the translation archive or from the
 * article card. One routine translates a single line and, when there is a second text, opens a
 * record below it by shifting the later ones. The other walks the whole buffer, picks the article
 * lines and calls the first for each when a language is given. Both move the buffer's current
 * record, so each step goes back to its line by number.
 */
#include "lib/documenti/base/descrizioni_lingua.h"

#include "lib/archivi/archivi.h"
#include "lib/liste/ricerche.h"
#include "lib/liste/ricerche_documenti.h"
#include "platform/table/codepage.h"

#include <string>
#include <vector>

namespace vorn {

namespace {

// Record da of the buffer written over record a, every field and the
// delete mark.
void copiaRiga(Tabella &b, uint32_t da, uint32_t a)
{
    // One field's value; the type letter tells which of the three holders is filled. All fields
    // are read before the move to the target record, because reads and writes act on the current
    // record.
    struct Valore
    {
        std::string nome;
        char tipo;
        QString testo;
        double numero;
        bool logico;
    };
    b.Go(da);
    const bool cancellata = b.IsDeleted();
    std::vector<Valore> valori;
    for (int f = 1; f <= b.FieldCount(); ++f) {
        Valore v{toOem(b.FieldName(f)), b.FieldType(f), {}, 0, false};
        if (v.tipo == 'N' || v.tipo == 'F')
            v.numero = b.GetDouble(v.nome);
        else if (v.tipo == 'L')
            v.logico = b.GetLogical(v.nome);
        else if (v.tipo == 'M')
            v.testo = b.GetMemo(v.nome);
        else if (v.tipo == 'D')
            v.testo = b.GetDateString(v.nome);
        else
            v.testo = b.GetString(v.nome);
        valori.push_back(std::move(v));
    }
    b.Go(a);
    for (const Valore &v : valori) {
        if (v.tipo == 'N' || v.tipo == 'F')
            b.ReplaceDouble(v.nome, v.numero);
        else if (v.tipo == 'L')
            b.ReplaceLogical(v.nome, v.logico);
        else if (v.tipo == 'M')
            b.ReplaceMemo(v.nome, v.testo);
        else if (v.tipo == 'D')
            b.Replace(v.nome, R_DATESTR, v.testo);
        else
            b.ReplaceString(v.nome, v.testo);
    }
    // The target may carry its own delete mark from the line it held before, so the mark is set or
    // lifted to match the source.
    if (cancellata)
        b.Delete();
    else if (b.IsDeleted())
        b.Recall();
    b.Commit();
}

} // namespace

int Traduci_riga_documento(Tabella &b, Tabella &arttra, const QString &codice, const QString &lingua,
                           const std::function<void(const QString &desc)> &tradotta, const QStringList &copiati)
{
    const uint32_t r = b.RecNo();
    QString d1, d2;
    // Leaves before anything is written when the language is blank or no translation is found.
    if (lingua.trimmed().isEmpty() || Trova_traduzione(codice, lingua.trimmed(), d1, d2, arttra, true) <= 0)
        return -1;
    b.Go(r);
    if (!d1.trimmed().isEmpty()) {
        if (tradotta)
            tradotta(d1);
        b.ReplaceString("DESC", d1.trimmed());
        b.Commit();
    }
    if (d2.trimmed().isEmpty())
        return 0;
    // Taken now, while the article line is current and still in its place.
    std::vector<QString> valori;
    for (const QString &c : copiati)
        valori.push_back(b.GetTrimString(c.toLatin1().constData()));
    // A blank line at the end, the lines after r moved down by one.
    b.AppendBlank();
    b.Commit();
    // Runs from the bottom so no line is overwritten before it is copied. With r = 2 and 5 lines,
    // the append makes 6, then 5 goes to 6, 4 to 5 and 3 to 4.
    for (uint32_t k = b.RecCount(); k > r + 1; --k)
        copiaRiga(b, k - 1, k);
    // Record r + 1 still holds the line just copied down, perhaps with its delete mark, so it is
    // recalled and blanked before it is filled.
    b.Go(r + 1);
    if (b.IsDeleted())
        b.Recall();
    for (int f = 1; f <= b.FieldCount(); ++f)
        b.ReplaceBlank(toOem(b.FieldName(f)));
    b.ReplaceString("ARTICOLO", QStringLiteral(".3"));
    b.ReplaceString("DESC", d2.trimmed());
    b.ReplaceString("TIPO", QStringLiteral("V"));
    for (size_t i = 0; i < valori.size(); ++i)
        b.ReplaceString(copiati[int(i)].toLatin1().constData(), valori[i]);
    b.Commit();
    b.Go(r);
    return 1;
}

int Ripristina_descrizioni_righe(
    Tabella &b, Tabella &articoli, Tabella &arttra, const QString &lingua,
    const std::function<void(const QString &codice, const QString &desc, const QString &statusa)> &descritta,
    const QStringList &copiati)
{
    int cambiate = 0;
    // The record count is read again at each turn because translated lines can make the buffer
    // grow.
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        const QString codice = b.GetTrimString("ARTICOLO").toUpper();
        if (b.IsDeleted() || b.GetInteger("ELIMINATO") == 1 || b.GetTrimString("TIPO").toUpper() != u"A" ||
            codice.isEmpty())
            continue;
        const bool articolo = Trova_articolo(codice, articoli) > 0;
        const QString statusa = articolo ? articoli.GetTrimString("STATUSA") : QString();
        b.Go(r);
        if (!lingua.trimmed().isEmpty()) {
            const int t = Traduci_riga_documento(
                b, arttra, codice, lingua,
                [&](const QString &desc) {
                    if (descritta)
                        descritta(codice, desc, statusa);
                },
                copiati);
            if (t >= 0)
                ++cambiate;
            r += uint32_t(std::max(t, 0));
        } else if (articolo) {
            const QString desc = articoli.GetTrimString("DESC");
            if (descritta)
                descritta(codice, desc, statusa);
            b.ReplaceString("DESC", desc);
            b.Commit();
            ++cambiate;
        }
    }
    return cambiate;
}

} // namespace vorn
