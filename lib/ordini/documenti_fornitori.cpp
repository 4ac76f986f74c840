/*
 * Holds the common work of supplier orders and quotes: loading stored lines into an edit buffer,
 * checking heading and lines before a save, numbering and adding the heading, and finding out
 * whether the stored document changed after it was loaded. The document type picks the wording,
 * counter, grid and quantity field, so one set of routines serves both kinds. A copy of the record
 * bytes taken at loading is compared with the archives before changes are written. The checks stop
 * at the first refusal and name the field to return to, and the table positions they move are not
 * restored.
 */
#include "lib/ordini/documenti_fornitori.h"

#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/base/controlli_righe_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"

#include <algorithm>

namespace vorn {

namespace {

bool Ordine_di(Tipo_documento_fornitore tipo)
{
    // Every value other than Ordine is treated as a quote by the choices built on this test.
    return tipo == Tipo_documento_fornitore::Ordine;
}

QString Nome_documento_fornitore(Tipo_documento_fornitore tipo)
{
    return Ordine_di(tipo) ? QStringLiteral("Ordine") : QStringLiteral("Preventivo");
}

const char *Contatore_fornitore(Tipo_documento_fornitore tipo)
{
    // Numbering and the later write of the counter both take the field name from here, so they
    // work on the same counter.
    return Ordine_di(tipo) ? "N_ORDFOR" : "N_OFFFOR";
}

QString Griglia_fornitore(Tipo_documento_fornitore tipo)
{
    return Ordine_di(tipo) ? QStringLiteral("DBG_ORD") : QStringLiteral("DBG_OFF");
}

} // namespace

bool Apri_tabelle_fornitore(Archivi_documento &x, Tabella &righe, const QString &file)
{
    // The buffer is opened only when the archives are, so a failure of the first leaves the buffer
    // untouched.
    return x.Apri_archivi_documento() && Apri_buffer_righe(righe, x.buffer, file, Campi_buffer_fornitore);
}

bool Riga_rimossa_fornitore(const Table &b)
{
    // The buffer's own fields tell which quantity it uses, QTAORD before QTA, so no document type
    // is needed. A row counts as removed when deleted, marked in ELIMINATO or empty; the checks
    // below skip it, yet it still takes up a row number.
    const char *qta = b.FieldNum("QTAORD") > 0 ? "QTAORD" : "QTA";
    return b.IsDeleted() || b.GetInteger("ELIMINATO") == 1 || Riga_vuota_documento(b, qta);
}

uint32_t Record_campo_fornitore(const Table &t, const char *campo)
{
    // A negative value becomes 0, meaning no record; converted directly, -1 would turn into
    // 4294967295.
    return uint32_t(std::max(0, t.GetInteger(campo)));
}

QByteArray Immagine_record_fornitore(const Tabella &t)
{
    // The bytes are copied into the array, so the image stays as it was when t moves to another
    // record or is refreshed.
    return QByteArray(t.RecordBuffer(), t.RecordLength());
}

Voce_riga_fornitore Cerca_voce_riga_fornitore(Tabella &tabella, const QString &tipo, const QString &codice)
{
    Voce_riga_fornitore v;
    // Special line codes have no archive record, so they return with everything at 0 and leave
    // tabella where it stands.
    if (!Codice_riga_speciale(codice).isEmpty())
        return v;
    v.recart = Archivi_documento::Record_codice(tabella, codice);
    if (tipo == u"V" && v.recart > 0) {
        tabella.Go(v.recart);
        v.tipocodice = Campo_intero(tabella, "TIPOCODICE");
        v.tipoinp = Campo_intero(tabella, "TIPOINP");
    }
    return v;
}

Voce_riga_fornitore Voce_riga_preventivo(Tabella &articoli, Tabella &artvar, const QString &tipo, const QString &codice)
{
    // On a quote only articles and miscellaneous codes are looked up; a line of another type is
    // loaded with RECART 0.
    if (tipo != u"A" && tipo != u"V")
        return {};
    return Cerca_voce_riga_fornitore(tipo == u"V" ? artvar : articoli, tipo, codice);
}

void Carica_righe_fornitore(Tabella &m, Tabella &b, int numero, const QDate &data, const Voce_riga &voce,
                            bool memorizzate, const std::function<void()> &riga)
{
    // The record numbers are gathered before the loop, so moving m while a line is handled does
    // not lose the rest of the document.
    for (const uint32_t r : Record_documento_cliente(m, numero, data)) {
        Togli_messaggio_in_coda();
        m.Go(r);
        const QString tipo = m.GetTrimString("TIPO").toUpper();
        const Voce_riga_fornitore v = voce(tipo, m.GetTrimString("ARTICOLO").toUpper());
        // voce is the caller's function and may move m, so the record is taken again before it is
        // copied.
        m.Go(r);
        b.AppendBlank();
        Copia_record(b, m);
        if (memorizzate) {
            // PUNTA ties the buffer line to its stored record, while RECARTPRE and TIPOPRE keep
            // the article and type as stored, apart from RECART, which can change during editing.
            // Lines loaded without memorizzate get none of the three set here.
            b.ReplaceDouble("PUNTA", r);
            b.ReplaceDouble("RECARTPRE", v.recart);
            b.ReplaceString("TIPOPRE", tipo);
        }
        b.ReplaceDouble("RECART", v.recart);
        b.ReplaceDouble("TIPOCODICE", v.tipocodice);
        b.ReplaceDouble("TIPOINP", v.tipoinp);
        // The callback runs before the commit, with b on the new line, so what it writes there is
        // committed together with the line.
        if (riga)
            riga();
        b.Commit();
    }
}

bool Controlli_testata_fornitore(Tipo_documento_fornitore tipo, const QDate &data, int mmcc, int ssss, int pagamento,
                                 QString &campo_errore, bool fornitore_errato)
{
    // Shows the refusal, records the field that should take the focus and gives false, so each
    // check can return it directly. campo_errore is left as it was when all checks pass.
    auto ferma = [&](const QString &testo, const char *campo) {
        Mostra_messaggio(testo);
        campo_errore = QString::fromLatin1(campo);
        return false;
    };
    const bool ordine = Ordine_di(tipo);
    if (!data.isValid())
        return ferma(ordine ? QStringLiteral("ATTENZIONE ! Inserire la data dell'ordine")
                            : QStringLiteral("ATTENZIONE ! Inserire la data del Preventivo"),
                     "ME_DATA");
    // If the end of the year in the session is not a valid "dd.MM.yyyy" date, this limit is
    // skipped. A document dated on the last day itself is accepted.
    const QDate fine = QDate::fromString(Sessione_corrente().Data_fine_esercizio, QStringLiteral("dd.MM.yyyy"));
    if (fine.isValid() && data > fine)
        return ferma(QStringLiteral("ATTENZIONE ! Data ") + Nome_documento_fornitore(tipo) +
                         QStringLiteral(" superiore al periodo di lavoro"),
                     "ME_DATA");
    if (mmcc == 0 || ssss == 0)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il fornitore"), "AE_MMCC");
    if (fornitore_errato)
        return ferma(QStringLiteral("ATTENZIONE ! Fornitore errato"), "AE_MMCC");
    if (pagamento == 0)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il tipo di pagamento"), "AE_PAGAMENTO");
    return true;
}

bool Controlli_righe_fornitore(Tipo_documento_fornitore tipo, Tabella &b, const QString &iva_sconto_merce,
                               Tabella &tab_iva, const QString &esenzione, QString &campo_errore)
{
    const bool ordine = Ordine_di(tipo);
    const char *campo_qta = ordine ? "QTAORD" : "QTA";
    const QString griglia = Griglia_fornitore(tipo);
    auto ferma = [&](const QString &testo) {
        Mostra_messaggio(testo);
        campo_errore = griglia;
        return false;
    };
    // Used after a question answered with a refusal: the user has already seen a box, so only the
    // grid is named and no further message appears.
    auto ferma_domanda = [&] {
        campo_errore = griglia;
        return false;
    };
    const QString R = QStringLiteral(", alla Riga N° ");
    bool merce = false;
    // Both questions start on at each save; closing the box goes on.
    Righe_viste viste;
    viste.chiusura_accetta = true;
    // The VAT split of the lines met so far: a seventh code or a code
    // missing from TAB_IVA stops at its line.
    Riepilogo_iva ripartizione;
    const Giro_iva giro(ripartizione);
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (Riga_rimossa_fornitore(b))
            continue;
        const QString codice = b.GetTrimString("ARTICOLO");
        const QString speciale = Codice_riga_speciale(codice);
        const bool riga_importo = b.GetInteger("TIPOCODICE") == 1 && b.GetInteger("TIPOINP") == 1;
        const bool senza_qta = speciale == u".1" || speciale == u".3" || speciale == u".5";
        // These lines need a quantity and count as the document's goods. Codes .1, .3 and .5 and
        // amount-only lines (TIPOCODICE and TIPOINP both 1) are left out, while .2, for instance,
        // still needs a quantity above zero.
        const bool riga_merce = !codice.isEmpty() && !senza_qta && !riga_importo;
        const QString nr = R + QString::number(i);
        const QString cod = QStringLiteral("ATTENZIONE ! Codice \"") + codice + QStringLiteral("\"");
        if (codice.isEmpty())
            return ferma(QStringLiteral("ATTENZIONE ! Codice non specificato") + nr);
        if (riga_merce && b.GetDouble(campo_qta) <= 0)
            return ferma(cod +
                         (ordine ? QStringLiteral(" con qtà ordinata non specificata o minore di zero")
                                 : QStringLiteral(" con qtà non specificata o minore di zero")) +
                         nr);
        // With 10 ordered, 10 delivered passes and 12 stops the save. Quotes skip the test.
        if (ordine && riga_merce && b.GetDouble("QTAORD") < b.GetDouble("QTACONS"))
            return ferma(cod + QStringLiteral(" con qtà consegnata maggiore della qtà ordinata") + nr);
        if (speciale != u".3" && b.GetTrimString("IVA").isEmpty())
            return ferma(cod + QStringLiteral(" con codice IVA non specificato") + nr);
        if (riga_merce && b.GetDouble("PREZZO") == 0 && !viste.Prezzo_zero(i, codice, b.GetTrimString("DESC")))
            return ferma_domanda();
        // The tests that follow read the current record of b, so it is put on line i again once
        // the question has returned; the same is done after the article question and the VAT
        // split.
        b.Go(i);
        if ((speciale == u".1" || speciale == u".5" || riga_importo) && b.GetDouble("IMPORTO") == 0)
            return ferma(cod + QStringLiteral(" con importo non specificato") + nr);
        if (b.GetTrimString("TIPO").toUpper() == u"A" && !viste.Articolo(i, codice, b.GetTrimString("DESC")))
            return ferma_domanda();
        b.Go(i);
        const QString um = b.GetTrimString("UM").toUpper();
        // A goods-discount line depends on the code from the settings, which the caller empties
        // when TAB_IVA lacks it, so both a blank and an unknown setting stop here.
        if (um == u"SM" && iva_sconto_merce.isEmpty())
            return ferma(Testo_unita_errata(codice, um, i));
        // Code .3 needs no VAT code and unit SM is handled by the test above, so neither takes a
        // place in the split. For the others the exemption goes along as the substitute code.
        if (speciale != u".3" && um != u"SM") {
            const QString iva = b.GetTrimString("IVA").toUpper();
            Parametri_ripartizione_iva p{
                .codice_riga = iva, .codice_sostitutivo = esenzione, .marcatore = um, .messaggi = false};
            Ripartizione_iva_riga(tab_iva, ripartizione, p);
            if (p.stato == IVA_CODICE_INESISTENTE) {
                // The line's code, or the exemption that stands for it.
                const QString mancante = Cerca_codice_iva(iva, &tab_iva) > 0 ? esenzione : iva;
                return ferma(QStringLiteral("ATTENZIONE !\n\nCodice Iva ") + mancante.leftJustified(4, u' ') + nr +
                             QStringLiteral(" inesistente in TABELLA IVA"));
            }
            // The missing code was dealt with above, so any other outcome except an added amount
            // is reported as too many VAT codes.
            if (p.stato != IVA_AGGIUNTA)
                return ferma(QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di ripartizione IVA.\n\n"
                                            "Impossibile confermare il Documento"));
            b.Go(i);
        }
        merce = merce || riga_merce;
    }
    // Reached when every line passed; a document made only of amount lines or of codes .1, .3 and
    // .5 still stops here, as does one whose rows were all removed.
    if (!merce)
        return ferma(QStringLiteral("ATTENZIONE ! Documento senza dettagli."));
    return true;
}

bool Controlli_documento_fornitore(Tipo_documento_fornitore tipo, const QDate &data, int mmcc, int ssss, int pagamento,
                                   int numero_nuovo, Tabella &tab_mag, Tabella &tab_iva, Tabella &testate,
                                   Tabella &buffer, const QString &esenzione, QString &campo_errore)
{
    if (!Controlli_testata_fornitore(tipo, data, mmcc, ssss, pagamento, campo_errore))
        return false;
    // A value of 0 skips the number check. Here the number and assegnato are local, so whatever
    // the check changes in them does not reach the caller, who gets only the answer and the field
    // in error.
    if (numero_nuovo > 0) {
        bool assegnato = false;
        if (!Numero_documento_fornitore(tipo, tab_mag, testate, numero_nuovo, data, assegnato, campo_errore))
            return false;
    }
    // The goods-discount VAT code of the settings, when TAB_IVA has it.
    tab_mag.Refresh();
    tab_mag.GoTop();
    QString sconto_merce = tab_mag.Eof() ? QString() : tab_mag.GetTrimString("SCO_MERCE").toUpper();
    // An unknown code is treated like a blank one, so the refusal comes at the first SM line, and
    // a document without such lines can still be saved.
    if (!sconto_merce.isEmpty() && Cerca_codice_iva(sconto_merce, &tab_iva) <= 0)
        sconto_merce.clear();
    return Controlli_righe_fornitore(tipo, buffer, sconto_merce, tab_iva, esenzione.trimmed().toUpper(), campo_errore);
}

bool Numero_documento_fornitore(Tipo_documento_fornitore tipo, Tabella &tab_mag, Tabella &testate, int &numero,
                                const QDate &data, bool &assegnato, QString &campo_errore)
{
    const bool ordine = Ordine_di(tipo);
    Parametri_numero_cliente p{.contatore = Contatore_fornitore(tipo),
                               .data = data,
                               .documento = Nome_documento_fornitore(tipo),
                               .campo_sigla = ordine ? QStringLiteral("ED_SIGLA_ORD") : QStringLiteral("ED_SIGLA"),
                               .numero = numero,
                               .limiti_contatore = true};
    const bool ok = Conferma_numero_cliente(tab_mag, testate, p);
    // The results are copied back even on a refusal, because campo_errore is needed then.
    // assegnato has to be kept and handed to Accoda_documento_fornitore, which decides from it
    // whether to write the counter.
    numero = p.numero;
    assegnato = p.assegnato;
    campo_errore = p.campo_errore;
    return ok;
}

bool Accoda_documento_fornitore(Tipo_documento_fornitore tipo, Registrazione &reg, Tabella &tab_mag, Tabella &testate,
                                int numero, const QDate &data, bool assegnato, uint32_t &record)
{
    // The counter is written only for a number marked as assigned, and before the heading is
    // added. If that write fails, no heading is added and record keeps its old value.
    if (assegnato && !Scrivi_contatore(tab_mag, 1, Contatore_fornitore(tipo), numero))
        return false;
    record = Accoda_testata_documento(reg, testate, numero, data);
    return true;
}

void Copia_caricata_fornitore::Leggi(Tabella &testate, Tabella &righe_tabella, int numero, const QDate &data)
{
    // testate must already stand on the document's heading, as its position is taken as it is. The
    // old lines are cleared first, so the same object can be used for another loading.
    record = testate.RecNo();
    testata = Immagine_record_fornitore(testate);
    righe.clear();
    for (const uint32_t r : Record_documento_cliente(righe_tabella, numero, data)) {
        righe_tabella.Go(r);
        righe[r] = Immagine_record_fornitore(righe_tabella);
    }
}

QString Copia_cambiata_fornitore(Tipo_documento_fornitore tipo, Tabella &testate, Tabella &righe,
                                 const Copia_caricata_fornitore &copia, int numero, const QDate &data)
{
    const QString nome = Nome_documento_fornitore(tipo);
    testate.Refresh();
    // The record number alone does not prove it is the same document, so number and date are
    // compared too. This comes before the byte comparison, which would otherwise report a deleted
    // document as modified.
    if (!Record_vivo(testate, copia.record) || testate.GetLong("NUMERO") != numero || testate.GetDate("DATA") != data)
        return QStringLiteral("ATTENZIONE !\n\n") + nome +
               QStringLiteral(" eliminato da altro utente.\n\nImpossibile effettuare variazioni.");
    bool uguale = Immagine_record_fornitore(testate) == copia.testata;
    const std::vector<uint32_t> stored = Record_documento_cliente(righe, numero, data);
    // Equal counts plus a match for each stored record catch added, removed and changed lines. If
    // one of three lines was deleted and another added in a new record, the count is still 3, but
    // the new record is not in the copy.
    uguale = uguale && stored.size() == copia.righe.size();
    for (size_t i = 0; uguale && i < stored.size(); ++i) {
        const auto it = copia.righe.find(stored[i]);
        righe.Go(stored[i]);
        uguale = it != copia.righe.end() && Immagine_record_fornitore(righe) == it->second;
    }
    if (uguale)
        return {};
    return QStringLiteral("ATTENZIONE !\n\n") + nome +
           QStringLiteral(" modificato da altro utente dopo il caricamento.\n\nRicaricare ") +
           (Ordine_di(tipo) ? QStringLiteral("l'Ordine") : QStringLiteral("il Preventivo")) +
           QStringLiteral(" prima di effettuare variazioni.");
}

bool Copia_invariata_fornitore(Tipo_documento_fornitore tipo, Tabella &testate, Tabella &righe,
                               const Copia_caricata_fornitore &copia, int numero, const QDate &data)
{
    // Does the same comparison and shows the refusal itself; callers that want to word or place
    // the message differently can use Copia_cambiata_fornitore, which shows nothing.
    const QString rifiuto = Copia_cambiata_fornitore(tipo, testate, righe, copia, numero, data);
    if (rifiuto.isEmpty())
        return true;
    Mostra_messaggio(rifiuto);
    return false;
}

} // namespace vorn
