/*
 * Works out an article's net price and margin, totals the quantity sold from invoice and movement
 * lines, and finds the article's picture file. Prezzo_e_margine prepares the net amount of one
 * piece and leaves the formula to Margine_netto. Quantita_venduta_anni runs on tables the caller
 * has opened and leaves them, and causamag, on other records than before.
 */
#include "lib/distinta/lista_distinta.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"

#include <QDir>

namespace vorn {

Prezzo_margine Prezzo_e_margine(double prezzo, double sconto, double costo, double aliquota, bool iva_inclusa,
                                const QString &articolo)
{
    Prezzo_margine r;
    r.prezzo = iva_inclusa && aliquota > 0 ? Scorporo_iva(4, prezzo, aliquota, 0.000049) : prezzo;
    // The price is already set here, so a missing cost gives a price with margin 0.
    if (r.prezzo <= 0 || costo <= 0)
        return r;
    r.margine = Margine_netto(
        Importo_riga({.modo = 1, .articolo = articolo, .quantita = 1, .prezzo = r.prezzo, .sconto1 = sconto}), costo);
    return r;
}

double Margine_netto(double netto, double costo)
{
    if (netto <= 0 || costo <= 0)
        return 0;
    // Net 100 over cost 80 gives 20; net 80 under cost 100 gives -20.
    if (netto > costo)
        return 100 - costo / netto * 100;
    if (netto < costo)
        return -(100 - netto / costo * 100);
    return 0;
}

double Quantita_venduta_anni(const std::vector<Tabella *> &fatture, const std::vector<Tabella *> &movimenti,
                             Tabella &causamag, const QString &articolo)
{
    const QString codice = articolo.trimmed().toUpper();
    const QString chiave = QStringLiteral("A") + codice.leftJustified(20, QLatin1Char(' '), true);
    double totale = 0;
    auto cammina = [&](Tabella *t, const char *campo_causale, auto conta) {
        if (!t || !t->IsOpen())
            return;
        // The soft seek stops on the next key when none matches, and the loop test then ends the
        // walk at once.
        t->SetSoftSeek(true);
        t->Seek(chiave);
        t->SetSoftSeek(false);
        for (; !t->Eof() && t->GetTrimString("TIPO").toUpper() == u"A" &&
               t->GetTrimString("ARTICOLO").toUpper() == codice;
             t->Skip()) {
            const int causale = t->GetInteger(campo_causale);
            // The causal number is the record number in causamag, so it must be in range before
            // Go.
            if (causale <= 0 || uint32_t(causale) > causamag.RecCount())
                continue;
            causamag.Go(uint32_t(causale));
            if (causamag.IsDeleted())
                continue;
            totale += conta(t->GetDouble("QTA"));
        }
    };
    for (Tabella *t : fatture)
        cammina(t, "CODCAUSA", [&causamag](double q) {
            const QString tipo = causamag.GetTrimString("TIPO").toUpper();
            const bool fatturato = causamag.GetTrimString("FATTURATO1").toUpper() == u"S" ||
                                   causamag.GetTrimString("FATTURATO2").toUpper() == u"S";
            // The size test is needed because contains() is true for an empty kind.
            if (!fatturato || tipo.size() != 1 || !QStringLiteral("FARDHKNL").contains(tipo))
                return 0.0;
            return tipo == u"N" ? -q : q;
        });
    for (Tabella *t : movimenti)
        cammina(t, "CAUSALE", [&causamag](double q) {
            const QString tipo = causamag.GetTrimString("TIPO").toUpper();
            const QString segno = causamag.GetTrimString("GIACENZA");
            if (tipo == u"V" && segno == u"-")
                return q;
            if (tipo == u"J" && segno == u"+")
                return -q;
            return 0.0;
        });
    return totale;
}

QString Immagine_jpg_articolo(const QString &codice, bool con_cartella)
{
    QString nome = codice.trimmed();
    if (nome.isEmpty())
        return {};
    for (QChar c : QStringLiteral("/\\:*?\"<>|"))
        nome.replace(c, QLatin1Char('-'));
    nome += QStringLiteral(".JPG");
    // Comparing with the folder listing ignores case on any file system and returns the file's own
    // spelling.
    const QDir area(Sessione_corrente().Area_immagini);
    for (const QString &file : area.entryList(QDir::Files))
        if (file.compare(nome, Qt::CaseInsensitive) == 0)
            return con_cartella ? area.filePath(file) : file;
    return {};
}

} // namespace vorn
