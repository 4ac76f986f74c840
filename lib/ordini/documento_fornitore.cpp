/*
 * Fills, loads, saves and deletes a supplier document on behalf of derived classes, which pass in
 * their own header and line handling as callbacks. Carica_record locks the stored header and keeps
 * an image of the document in m_copia before the derived class reads it; an edit or a deletion
 * later compares that image with the stored data under its locks. Salva_fornitore and
 * Elimina_fornitore hand their steps to Esegui_registrazione as lambdas and set m_concluso on
 * success, which refuses further saves and deletions until it is reset. The methods that fill a
 * line work on the current record of Buffer() and commit it, leaving the running totals to the
 * caller.
 */
#include "lib/ordini/documento_fornitore.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/documenti/archivi_cliente.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/ordini/documenti_fornitori.h"

namespace vorn {

namespace {

// A unit of measure as the lines store it: two characters, "IM" blank.
QString unitaRigaFornitore(const Table &t)
{
    // The third argument also cuts longer units, and the cut comes before the "IM" test: "m" gives
    // "M ", "KGM" gives "KG", and "IMB" becomes "IM" and so two blanks.
    QString um = t.GetTrimString("UNITA_MISU").toUpper().leftJustified(2, u' ', true);
    return um == u"IM" ? QStringLiteral("  ") : um;
}

} // namespace

// A changed line needs '-' while it still holds the old values and '+' after the change: going
// from 100 to 120 then moves the totals by 20.
double Documento_fornitore::Importo_dettaglio(char segno)
{
    return Importo_dettaglio_cliente(Buffer(), m_campo_qta, correnti, segno);
}

bool Documento_fornitore::Accoda_riga_fornitore(const Riga_fornitore &r,
                                                const std::function<Tabella &(const QString &)> &tabella,
                                                const std::function<void(Tabella &)> &quantita)
{
    const QString tipo = r.tipo.trimmed().toUpper();
    const QString codice = r.articolo.trimmed().toUpper();
    const bool speciale = !Codice_riga_speciale(codice).isEmpty();
    // The size test is needed because contains looks for a substring: an empty kind, or "AM"
    // within "AMV", would otherwise pass. A special code skips this test, so tabella is then
    // called with whatever kind was given, even a blank one.
    if (!speciale && (tipo.size() != 1 || !m_tipi.contains(tipo)))
        return false;
    const Voce_riga_fornitore v = Cerca_voce_riga_fornitore(tabella(tipo), tipo, codice);
    // Both refusals come before AppendBlank, so a rejected line leaves no blank record in the
    // buffer.
    if (!speciale && v.recart == 0)
        return false;
    Tabella &b = Buffer();
    b.AppendBlank();
    Scrivi_riga_digitata(b, {speciale ? QStringLiteral("V") : tipo, codice, r.desc, r.um, r.iva, r.prezzo, r.sconto1,
                             r.sconto2, r.scontolist, r.importo});
    quantita(b);
    b.ReplaceDouble("RECART", v.recart);
    b.ReplaceDouble("TIPOCODICE", v.tipocodice);
    b.ReplaceDouble("TIPOINP", v.tipoinp);
    b.Commit();
    return true;
}

void Documento_fornitore::Azzera_riga()
{
    Tabella &b = Buffer();
    // The fields kept are found by position, not by name: RECARTPRE, TIPOPRE, PUNTA and ELIMINATO
    // must stay the last four of the buffer. Losing PUNTA would cut the line off from its stored
    // record, which Per_riga_buffer reports on an edit.
    Azzera_record(b, b.RecNo(), 0, int(b.FieldCount()) - 4);
    b.Commit();
}

void Documento_fornitore::Accoda_descrittiva(const QString &testo)
{
    // The appended line becomes the current one, so a caller still working on another line has to
    // go back to it.
    Tabella &b = Buffer();
    b.AppendBlank();
    b.ReplaceString("TIPO", QStringLiteral("V"));
    b.ReplaceString("ARTICOLO", QStringLiteral(".3"));
    b.ReplaceString("DESC", testo);
    b.Commit();
}

Tabelle_prezzi Documento_fornitore::Tabelle_acquisto(Tabella &c)
{
    // The entries are positional and must follow the member order of Tabelle_prezzi; c fills each
    // slot that a purchase cost does not read.
    return {Tabella_di(QStringLiteral("ARTICOLI")),
            Tabella_di(QStringLiteral("LISTINI")),
            c,
            c,
            c,
            c,
            c,
            c,
            c,
            Tabella_di(QStringLiteral("TAB_CLS")),
            c,
            c,
            Tabella_di(QStringLiteral("TAB_IVA")),
            Tabella_di(QStringLiteral("TAB_MAG"))};
}

bool Documento_fornitore::Dati_articolo(const QString &tipo, const Fornitore_riga &f, QString *seconda_descrizione)
{
    const QString k = tipo.trimmed().toUpper();
    Tabella &b = Buffer();
    Tabella &mag = Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    // Without a TAB_MAG record both exemption codes are empty, and the tests on them below then
    // change no VAT code.
    const QString esecarusa = mag.Eof() ? QString() : Campo_maiuscolo(mag, "ESECARUSA");
    const QString esescausa = mag.Eof() ? QString() : Campo_maiuscolo(mag, "ESESCAUSA");
    if (k.isEmpty() || k == u"A") {
        Tabella &a = Tabella_di(QStringLiteral("ARTICOLI"));
        // Only the purchase tables are read: the customer ones stay closed.
        Tabella nessuna;
        Prezzi_ordine prezzi(Tabelle_acquisto(nessuna));
        Prezzo_riga r;
        prezzi.Acquisto({.mmcc = f.mmcc,
                         .ssss = f.ssss,
                         .costo_da_fornitore = f.costo_da_fornitore,
                         .fornalt = &Tabella_di(QStringLiteral("FORNALT"))},
                        r);
        // The item's own description stands unless a translation is found with a first line that
        // is not blank; a language without a translation therefore never empties DESC.
        QString desc = a.GetTrimString("DESC");
        const QString um = unitaRigaFornitore(a);
        QString d1, d2;
        if (!f.lingua.trimmed().isEmpty() &&
            Trova_traduzione(r.codice, f.lingua, d1, d2, Tabella_di(QStringLiteral("ARTTRA")), true) > 0 &&
            !d1.trimmed().isEmpty())
            desc = d1.trimmed();
        // Written on every call for an article, so a text left from an earlier call is cleared
        // when there is no translation.
        if (seconda_descrizione)
            *seconda_descrizione = d1.trimmed().isEmpty() ? QString() : d2.trimmed();
        // Blanking comes first because it also wipes quantity, amount and the item fields; what is
        // not written below stays blank.
        Azzera_riga();
        b.ReplaceString("ARTICOLO", r.codice);
        b.ReplaceString("DESC", desc);
        b.ReplaceString("UM", um);
        b.ReplaceString("IVA", r.iva);
        b.ReplaceDouble("PREZZO", r.prezzo);
        b.ReplaceDouble("SCONTO1", r.sconto1);
        b.ReplaceDouble("SCONTO2", r.sconto2);
        b.ReplaceDouble("SCONTOLIST", r.scontolist);
        b.ReplaceDouble("RECART", r.recart);
        b.ReplaceString("TIPO", QStringLiteral("A"));
        b.Commit();
        return true;
    }
    // With the kinds "AV" a vehicle falls through to the final return, before the buffer line has
    // been touched.
    if (k == u"M" && m_tipi.contains(u'M')) {
        Tabella &m = Tabella_di(QStringLiteral("MEZZI"));
        QString iva = m.GetTrimString("ALIQUOTA").toUpper();
        // A vehicle whose VAT code equals ESESCAUSA gets ESECARUSA instead. The isEmpty test keeps
        // a vehicle with no VAT code from matching an empty setting and receiving a code it never
        // had.
        if (!esescausa.isEmpty() && iva == esescausa)
            iva = esecarusa;
        const uint32_t rec = m.RecNo();
        const QString codice = m.GetTrimString("CODICE").toUpper(), desc = m.GetTrimString("DESC");
        const QString um = unitaRigaFornitore(m);
        const double costo = m.GetDouble("COSTO");
        Azzera_riga();
        b.ReplaceString("ARTICOLO", codice);
        b.ReplaceString("DESC", desc);
        b.ReplaceString("UM", um);
        b.ReplaceString("IVA", iva);
        b.ReplaceDouble("PREZZO", costo);
        b.ReplaceDouble("RECART", rec);
        b.ReplaceString("TIPO", QStringLiteral("M"));
        b.Commit();
        return true;
    }
    if (k == u"V") {
        Tabella &v = Tabella_di(QStringLiteral("ARTVAR"));
        QString iva = v.GetTrimString("ALIQUOTA").toUpper();
        // Unlike a vehicle, a miscellaneous code carrying either exemption code is left without a
        // VAT code instead of having it exchanged.
        if (!iva.isEmpty() && (iva == esescausa || iva == esecarusa))
            iva.clear();
        const uint32_t rec = v.RecNo();
        const QString codice = v.GetTrimString("CODICE").toUpper(), desc = v.GetTrimString("DESC");
        const QString um = unitaRigaFornitore(v);
        const int tipocodice = v.GetInteger("TIPOCODICE"), tipoinp = v.GetInteger("TIPOINP");
        Azzera_riga();
        b.ReplaceString("ARTICOLO", codice);
        b.ReplaceString("DESC", desc);
        // When both TIPOCODICE and TIPOINP are set, the unit stays blank from Azzera_riga. No
        // price is written for this kind in either case.
        if (tipocodice == 0 || tipoinp == 0)
            b.ReplaceString("UM", um);
        b.ReplaceString("IVA", iva);
        b.ReplaceDouble("RECART", rec);
        b.ReplaceString("TIPO", QStringLiteral("V"));
        b.ReplaceDouble("TIPOCODICE", tipocodice);
        b.ReplaceDouble("TIPOINP", tipoinp);
        b.Commit();
        return true;
    }
    return false;
}

int Documento_fornitore::Numero_proposto_fornitore(Tabella &m, const char *contatore)
{
    // Only an offer: with the counter at 41 it gives 42, but nothing is reserved, and two users
    // may be offered the same number. Salva_fornitore settles the number under its locks.
    m.Refresh();
    m.GoTop();
    return m.Eof() ? 1 : m.GetLong(contatore) + 1;
}

bool Documento_fornitore::Carica(int numero, const QDate &data)
{
    const uint32_t record = Record_numero_data(*m_caricamento.testate, numero, data);
    // A document that is not found returns before Carica_record, so the one being entered is not
    // begun anew.
    return record > 0 && Carica_record(record);
}

bool Documento_fornitore::Carica_record(uint32_t record)
{
    const Caricamento_fornitore &c = m_caricamento;
    int numero = 0;
    QDate data;
    c.nuovo();
    if (!Blocca_testata_documento(*c.testate, record, c.documento, numero, data)) {
        c.nuovo();
        return false;
    }
    // Taken once the header is locked and before leggi runs, because Leggi expects the header to
    // be the current record of testate and leggi is free to move it. The number and date come from
    // the locked record.
    m_copia.Leggi(*c.testate, *c.righe, numero, data);
    return c.leggi(record, numero, data);
}

void Documento_fornitore::Prendi_testata_da_scrivere(Registrazione &reg, Tabella &o, uint32_t record)
{
    // Go must come first, since Prima_di_modificare is given only the table and so works on its
    // current record; field writes belong after both.
    o.Go(record);
    reg.Prima_di_modificare(o);
}

bool Documento_fornitore::Per_riga_buffer(bool modifica, const std::function<bool(uint32_t, bool, uint32_t)> &riga)
{
    Tabella &b = Buffer();
    // Records count from 1. Go is repeated on each pass, so riga may move the buffer.
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.Eof())
            continue;
        const bool via = Riga_rimossa_fornitore(b);
        if (!riga(i, via, modifica ? Record_campo_fornitore(b, "PUNTA") : 0))
            return false;
    }
    return true;
}

bool Documento_fornitore::Apri_fornitore(Archivi_documento &x, Tabella &righe, const QString &file,
                                         const std::function<void()> &chiudi, const std::function<void()> &nuovo)
{
    // Closing first lets the same object be opened again; nuovo runs only once the tables are open
    // and aperto is set.
    chiudi();
    if (!Apri_tabelle_fornitore(x, righe, file)) {
        chiudi();
        return false;
    }
    x.aperto = true;
    nuovo();
    return true;
}

QString Documento_fornitore::Nome_documento_fornitore(const Archivio_fornitore &a, int numero, const QDate &data)
{
    return a.nome + QStringLiteral(" Fornitore n° ") + QString::number(numero) + QStringLiteral(" del ") +
           Data_testo(data);
}

bool Documento_fornitore::Copia_invariata(const Archivio_fornitore &a, int numero, const QDate &data) const
{
    return Copia_invariata_fornitore(a.tipo, a.testate, a.righe, m_copia, numero, data);
}

bool Documento_fornitore::Salva_fornitore(
    const Archivio_fornitore &a, int &numero_testata, QDate data, const std::function<bool()> &controlli,
    const std::function<void(Blocchi_documento &)> &altri_blocchi, const std::function<bool()> &prima_del_numero,
    const std::function<bool(Registrazione &, int, const QDate &, uint32_t)> &scrivi)
{
    const bool modifica = a.caricato > 0;
    campo_errore.clear();
    if (m_concluso)
        return false;
    // Reset only after the m_concluso test, so a repeated save is refused but the number already
    // given can still be read.
    m_numero_salvato = 0;
    Tenuta_testata_cliente tenuta{a.testate, a.caricato};
    Tenuta_testata_cliente tenuta_collegato{a.collegato, a.record_collegato};
    // The steps work on this copy; the caller's number changes only after success, so a refused
    // save keeps what was typed.
    int numero = numero_testata;
    bool assegnato = false;
    uint32_t record = a.caricato;
    Passi_registrazione passi;
    bool controllato = false;
    // Remembers whether the checks passed, which decides below who names the control.
    passi.controlli = [&] { return controllato = controlli(); };
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        // An edit holds its own header, a new document the counter's record. Without the latter,
        // two saves could both read 41 and both take 42.
        blocchi.Tabella_intera(a.righe);
        if (modifica)
            blocchi.Record(a.testate, a.caricato);
        else
            blocchi.Record(a.tab_mag, 1);
        if (altri_blocchi)
            altri_blocchi(blocchi);
    };
    passi.numero = [&] {
        if (modifica) {
            // An edit keeps its number, so this step only verifies that the stored document still
            // matches m_copia.
            if (Copia_invariata(a, numero, data))
                return true;
            campo_errore = QString::fromLatin1(a.campo);
            return false;
        }
        if (prima_del_numero && !prima_del_numero())
            return false;
        // With the counter at 41 and 42 already stored, a document without a typed number gets 43,
        // and assegnato tells the write step to update the counter.
        return Numero_documento_fornitore(a.tipo, a.tab_mag, a.testate, numero, data, assegnato, campo_errore);
    };
    // A lambda and not a fixed text, because the number may still change in the step before; a
    // deletion knows its number from the start.
    passi.nome_documento = [&] { return Nome_documento_fornitore(a, numero, data); };
    passi.scrivi = [&](Registrazione &reg) {
        // For a new document this sets record to the appended header; on an edit it is still
        // a.caricato. Either way scrivi receives a header that exists.
        if (!modifica &&
            !Accoda_documento_fornitore(a.tipo, reg, a.tab_mag, a.testate, numero, data, assegnato, record))
            return false;
        // The number is final: told before the lines are written.
        if (!modifica && numero != numero_proposto)
            Mostra_messaggio(QStringLiteral("Assegnazione ") + a.nome + QStringLiteral(" n° ") +
                             QString::number(numero));
        if (stato)
            stato(QStringLiteral(" Aggiornamento ") + a.nome + QStringLiteral(" n° ") + QString::number(numero) +
                  QStringLiteral(" del ") + Data_testo(data) + QStringLiteral(" in corso..."));
        return scrivi(reg, numero, data, record);
    };
    if (!Esegui_registrazione(passi)) {
        // Refused checks keep the control they named themselves; a later failure that named none,
        // such as a refusal by prima_del_numero, falls back to the document's own control.
        if (controllato && campo_errore.isEmpty())
            campo_errore = QString::fromLatin1(a.campo);
        return false;
    }
    tenuta.record = 0; // the form goes on to a new document (Nuovo)
    tenuta_collegato.record = 0;
    m_concluso = true;
    m_numero_salvato = numero;
    numero_testata = numero;
    return true;
}

bool Documento_fornitore::Elimina_fornitore(const Archivio_fornitore &a, int numero, QDate data,
                                            const std::function<void(Blocchi_documento &)> &altri_blocchi,
                                            const std::function<bool(uint32_t)> &togli_riga,
                                            const std::function<void(Registrazione &)> &dopo)
{
    campo_errore.clear();
    if (a.caricato == 0 || m_concluso)
        return false;
    Tenuta_testata_cliente tenuta{a.testate, a.caricato};
    Tenuta_testata_cliente tenuta_collegato{a.collegato, a.record_collegato};
    Passi_registrazione passi;
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        blocchi.Tabella_intera(a.righe);
        blocchi.Record(a.testate, a.caricato);
        if (altri_blocchi)
            altri_blocchi(blocchi);
    };
    passi.numero = [&] { return Copia_invariata(a, numero, data); };
    passi.documento = QStringLiteral("Eliminazione ") + Nome_documento_fornitore(a, numero, data);
    passi.scrivi = [&](Registrazione &reg) {
        // The record list is built once before the loop, so deleting lines does not disturb the
        // walk.
        for (const uint32_t r : Record_documento_cliente(a.righe, numero, data)) {
            // Called while the line still exists, so that togli_riga can read it; a false stops
            // the deletion before this line and the header are removed.
            if (togli_riga && !togli_riga(r))
                return false;
            Elimina_record_documento(reg, a.righe, r);
        }
        Elimina_record_documento(reg, a.testate, a.caricato);
        if (dopo)
            dopo(reg);
        return true;
    };
    if (!Esegui_registrazione(passi)) {
        campo_errore = QString::fromLatin1(a.campo);
        return false;
    }
    tenuta.record = 0;
    tenuta_collegato.record = 0;
    m_concluso = true;
    return true;
}

} // namespace vorn
