/*
 * Gathers the steps that production and filling sheets share, from looking up a record to posting
 * their stock movements. For a movement, Iva_riga_scheda adds each line's amount to a
 * Riepilogo_iva, then Scrivi_movimento_scheda sums it into the header and passes header and lines
 * on for writing. The text functions work on the table's current record, so the caller must
 * position it first.
 */
#include "lib/produzione/schede_comuni.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/movimenti_automatici.h"
#include "lib/documenti/testata_numerata.h"
#include "lib/interfaccia/messaggi.h"

#include <string>

namespace vorn {

void Cerca_da_scheda(Tabella &t, int ordine, const QString &chiave)
{
    // Soft seek leaves the table on the next key when chiave itself is missing; it is switched off
    // again so that later seeks on t are exact.
    t.Refresh();
    t.SetOrder(ordine);
    t.SetSoftSeek(true);
    t.Seek(chiave);
    t.SetSoftSeek(false);
}

int Causale_scheda(Tabella &causali, int codice, const char *tipo)
{
    // The code is the record number, so its range is checked before Go. tipo must be given in
    // capitals, as only the field is raised to upper case.
    if (codice < 1 || uint32_t(codice) > causali.RecCount())
        return 0;
    causali.Go(uint32_t(codice));
    if (causali.IsDeleted())
        return 0;
    return causali.GetTrimString("TIPO").toUpper() == QLatin1String(tipo) && causali.GetTrimString("CLI_FOR").isEmpty()
               ? codice
               : 0;
}

bool Numero_scheda_nuova(const Numero_scheda &s, int &n, QString &campo_errore, bool &dal_contatore)
{
    if (n > 0) {
        // Set before the check, so a refused number leaves the field's name for the caller.
        campo_errore = QStringLiteral("AE_NUMERO");
        if (!Numero_digitato_valido(s.presente(), n, s.contatore, s.gia_presente,
                                    QStringLiteral("ATTENZIONE ! N° Scheda maggiore di quello esistente in tabella")))
            return false;
        campo_errore.clear();
        return true;
    }
    if (!Numero_dopo_contatore(s.contatore, s.usato, n)) {
        Mostra_messaggio(s.esaurito());
        return false;
    }
    // Only ever set to true here: the caller must start it at false.
    dal_contatore = true;
    campo_errore.clear();
    return true;
}

static std::string Campo_testo_scheda(const char *nome, int n)
{
    return nome + std::to_string(n);
}

void Leggi_testi_scheda(Tabella &t, const Testi_scheda &testi)
{
    // Array places count from 0 and fields from 1: place 0 is MEZZO1, place 11 is MEZZO12.
    for (int i = 0; i < 12; ++i)
        testi.mezzi[size_t(i)] = t.GetTrimString(Campo_testo_scheda("MEZZO", i + 1).c_str());
    for (int i = 0; i < 3; ++i)
        testi.note[size_t(i)] = t.GetTrimString(Campo_testo_scheda("NOTE", i + 1).c_str());
    testi.addcon = t.GetTrimString("ADDCON");
    testi.addpro = t.GetTrimString("ADDPRO");
}

void Scrivi_testi_scheda(Tabella &t, const Testi_scheda &testi)
{
    for (int i = 0; i < 12; ++i)
        t.ReplaceString(Campo_testo_scheda("MEZZO", i + 1).c_str(), testi.mezzi[size_t(i)]);
    for (int i = 0; i < 3; ++i)
        t.ReplaceString(Campo_testo_scheda("NOTE", i + 1).c_str(), testi.note[size_t(i)]);
    t.ReplaceString("ADDCON", testi.addcon);
    t.ReplaceString("ADDPRO", testi.addpro);
}

void Iva_riga_scheda(Tabella &tab_iva, Riepilogo_iva &r, const QString &codice, double importo,
                     const QString &marcatore)
{
    Parametri_ripartizione_iva p{.codice_riga = codice,
                                 .marcatore = marcatore,
                                 .importo_prima = importo,
                                 .importo_dopo = importo,
                                 .messaggi = false};
    Ripartizione_iva_riga(tab_iva, r, p);
}

void Blocchi_movimenti_scheda(Blocchi_documento &b, const Tabelle_movimento_generato &t,
                              const std::vector<uint32_t> &articoli, bool depositi)
{
    Blocchi_movimento_generato(b, t, articoli);
    if (depositi)
        b.Tabella_intera(t.depositi);
}

bool Scrivi_movimento_scheda(const Tabelle_movimento_generato &t, const Movimento_scheda &m, Riepilogo_iva &r,
                             const std::vector<Riga_movimento_generato> &righe, int64_t &numero)
{
    // The sheet's own number and date serve as the document's. Only one deposit is filled: the
    // entry one for a load, the exit one for an unload.
    Testata_movimento_generato h{.data = m.data,
                                 .causale = m.causale,
                                 .tipo_movimento = m.carico ? QStringLiteral("C") : QStringLiteral("S"),
                                 .commessa = m.commessa,
                                 .n_documento = m.n,
                                 .data_documento = m.data};
    (m.carico ? h.deposito_entrata : h.deposito_uscita) = m.deposito;
    const Somme_riepilogo_iva s = Somma_riepilogo_iva(r);
    h.tmer = s.merce;
    h.tsco = s.sconto;
    h.tspe = s.spese;
    h.tnet = s.netto;
    h.timp = s.imponibile;
    h.tiva = s.iva;
    // Rounded again after the addition, to two decimals: 100.10 + 22.02 gives 122.12.
    h.tgen = Arrotonda(2, s.imponibile + s.iva);
    return Scrivi_movimento_generato(t, h, righe, numero);
}

} // namespace vorn
