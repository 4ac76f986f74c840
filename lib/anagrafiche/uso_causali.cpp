#include "lib/anagrafiche/uso_causali.h"

#include "lib/archivi/archivi.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"

#include <memory>

namespace vorn {

const std::vector<Archivio_causale> &Archivi_con_causale()
{
    static const std::vector<Archivio_causale> a{
        {QStringLiteral("MOVMAG"), {QStringLiteral("CAUSALE")}, QStringLiteral("dei Movimenti di Magazzino")},
        {QStringLiteral("FATTURE"), {QStringLiteral("CODCAUSA")}, QStringLiteral("delle Fatture")},
        {QStringLiteral("BOLLE"), {QStringLiteral("CODCAUSA")}, QStringLiteral("dei Ddt")},
        {QStringLiteral("RICEVUTE"), {QStringLiteral("CODCAUSA")}, QStringLiteral("delle Ricevute Fiscali")},
        {QStringLiteral("ORDCLI"), {QStringLiteral("CODCAUSA")}, QStringLiteral("degli Ordini Clienti")},
        {QStringLiteral("OFFICINA"), {QStringLiteral("CODCAUSA")}, QStringLiteral("delle Schede Officina")},
        {QStringLiteral("CONTRATT"),
         {QStringLiteral("CODCAUSA"), QStringLiteral("CAUFAT")},
         QStringLiteral("dei Contratti")},
        {QStringLiteral("PRODUZIO"),
         {QStringLiteral("CAUSACAR"), QStringLiteral("CAUSASCA")},
         QStringLiteral("delle Schede di Produzione")},
    };
    return a;
}

Uso_causale Cerca_uso_causale(int codice, const Avanzamento_uso &avanzamento)
{
    Uso_causale esito;
    if (codice <= 0)
        return esito;
    // Open what exists first, so the progress counts every record to read.
    struct Aperta
    {
        const Archivio_causale *archivio;
        std::unique_ptr<Tabella> tabella;
        std::vector<std::string> campi;
    };
    std::vector<Aperta> aperte;
    uint64_t totale = 0;
    for (const Archivio_causale &a : Archivi_con_causale()) {
        if (Cerca_cartella_file(a.tabella + QStringLiteral(".DBF")).isEmpty())
            continue;
        auto t = std::make_unique<Tabella>(a.tabella);
        Tabella tabm2(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {t.get()}, {}, tabm2, false)) {
            esito.esito = Esito_uso_causale::Errore;
            return esito;
        }
        Aperta ap{&a, std::move(t), {}};
        for (const QString &c : a.campi)
            if (ap.tabella->FieldNum(c.toStdString()) > 0)
                ap.campi.push_back(c.toStdString());
        totale += ap.tabella->RecCount();
        aperte.push_back(std::move(ap));
    }
    uint64_t letti = 0;
    for (Aperta &ap : aperte) {
        Tabella &t = *ap.tabella;
        try {
            for (t.GoTop(); !t.Eof(); t.Skip(1)) {
                if (avanzamento && avanzamento(++letti, totale)) {
                    esito.esito = Esito_uso_causale::Abbandonata;
                    return esito;
                }
                for (const std::string &c : ap.campi)
                    if (t.GetLong(c) == codice) {
                        esito.esito = Esito_uso_causale::Usata;
                        esito.documenti = ap.archivio->documenti;
                        return esito;
                    }
            }
        } catch (const TableError &e) {
            Errore_tabella(t, e);
            esito.esito = Esito_uso_causale::Errore;
            return esito;
        }
    }
    if (avanzamento)
        avanzamento(totale, totale);
    return esito;
}

} // namespace vorn
