/*
 * Loads a stored sale, retail or invoice, into a Vendita_banco, keeps the engine that read it, and
 * later deletes the sale or writes it again through that engine. Both loads start with Azzera, go
 * through their refusals, read the lines with righeBanco, and only then fill the members and the
 * caller's sale. A retail sale is held in m_mov, an invoice in m_fat. A signature of the content,
 * taken at load, lets ricarica tell after a failed rewrite whether the stored copy is still the
 * one shown. A successful deletion or rewrite ends with Azzera.
 */
#include "lib/vendite/vendita_banco_memorizzata.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/scadenze.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "lib/registrazioni/vendita_banco.h"

namespace vorn {

namespace {

const QString Non_gestibili = QStringLiteral(
    "ATTENZIONE !\n\nDocumento con codici non gestibili da Vendita Banco.\n\nImpossibile modificare il Documento.");
const QString Omaggi = QStringLiteral(
    "ATTENZIONE !\n\nDocumento con Omaggi non gestibili da Vendita Banco.\n\nImpossibile modificare il Documento.");

// The live lines of a loaded engine's buffer into the sale. The line of the
// rounding code becomes the rounding amount. False: a line the counter sale
// cannot show (shown).
bool righeBanco(Tabella &b, Tabella &tab_iva, const QString &codice_arrotondamento, Vendita_banco &v,
                uint32_t &punta_arrotondamento)
{
    punta_arrotondamento = 0;
    // Lines gather in a local sale of the same kind; v is assigned only after the last line is
    // accepted, so a refusal halfway cannot leave it half filled.
    Vendita_banco letta(v.Tipo());
    double arrotondamento = 0;
    const QString arr = codice_arrotondamento.trimmed().toUpper();
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        // Keys and clicks made while a sale is read are lost, one per line
        // (the invoice's load takes its own).
        if (v.Vendita())
            Togli_messaggio_in_coda();
        b.Go(i);
        // Lines marked ELIMINATO stay in the buffer, so they are skipped here and cannot cause a
        // refusal further down.
        if (b.Eof() || b.GetInteger("ELIMINATO") == 1)
            continue;
        Riga_banco r;
        r.tipo = b.GetTrimString("TIPO").toUpper();
        r.articolo = b.GetTrimString("ARTICOLO").toUpper();
        r.um = b.GetTrimString("UM").toUpper();
        const QString speciale = Codice_riga_speciale(r.articolo);
        // Of the special codes only .3 goes on to become a line; any other refuses the whole
        // document, not just its own line.
        if (!speciale.isEmpty() && speciale != u".3") {
            Mostra_messaggio(Non_gestibili);
            return false;
        }
        if (r.um == u"OM" || r.um == u"IM") {
            Mostra_messaggio(Omaggi);
            return false;
        }
        // An empty rounding code must match nothing, otherwise a V line with a blank article would
        // be taken as rounding.
        if (!arr.isEmpty() && r.tipo == u"V" && r.articolo == arr) {
            // Several rounding lines add up: 0.03 and -0.01 give 0.02. The record kept for the
            // rewrite is the first PUNTA above zero.
            arrotondamento = Arrotonda(2, arrotondamento + b.GetDouble("IMPORTO"));
            if (punta_arrotondamento == 0)
                punta_arrotondamento = uint32_t(std::max(0, b.GetInteger("PUNTA")));
            continue;
        }
        r.desc = b.GetTrimString("DESC");
        r.iva = b.GetTrimString("IVA").toUpper();
        if (b.FieldNum("CODICEBAR") > 0)
            r.codicebar = b.GetTrimString("CODICEBAR");
        r.garanzia = b.GetTrimString("GARANZIA").toUpper() == u"S";
        r.tipocodice = b.GetInteger("TIPOCODICE");
        r.tipoinp = b.GetInteger("TIPOINP");
        r.qta = b.GetDouble("QTA");
        r.prezzo = b.GetDouble("PREZZO");
        r.sconto1 = b.GetDouble("SCONTO1");
        r.sconto2 = b.GetDouble("SCONTO2");
        r.scontolist = b.GetDouble("SCONTOLIST");
        r.importo = b.GetDouble("IMPORTO");
        // Clamped before the cast, since a negative PUNTA turned unsigned would become a huge
        // record number (-1 gives 4294967295). Zero stands for no stored record.
        r.punta = uint32_t(std::max(0, b.GetInteger("PUNTA")));
        // A special line skips the rate lookup and keeps its default rate; a negative result of
        // the lookup counts as zero.
        if (speciale.isEmpty())
            r.aliquota = std::max(0.0, Aliquota_iva(tab_iva, r.iva));
        // The stored price is without VAT and the form also needs it with VAT: 10.00 at a rate of
        // 22 gives 10.00 + 2.20 = 12.20. The rate must be set before this step.
        r.preiva = Arrotonda(2, r.prezzo + Calcola_percentuale(2, r.prezzo, r.aliquota));
        r.prezzoiva = r.preiva;
        // Only for these lines is the VAT-inclusive amount worked out here, from the stored amount
        // instead of the price.
        if (Spesa_a_importo(r))
            r.impiva = Arrotonda(2, r.importo + Calcola_percentuale(2, r.importo, r.aliquota));
        r.importoiva = r.impiva;
        QString errore;
        if (!letta.Aggiungi_riga(r, &errore)) {
            Mostra_messaggio(errore);
            return false;
        }
    }
    letta.Arrotondamento(arrotondamento);
    v = letta;
    return true;
}

// What a loaded sale holds, to tell whether its stored copy is still it.
QString firmaVendita(const Vendita_banco &v, int mmcc, int ssss, int deposito, const QString &tipopagcas)
{
    // Numbers are written with fixed decimals, so equal values give equal text and the comparison
    // does not hang on tiny floating-point differences. Account, deposit, payment kind, document
    // discount and rounding come first, then the lines in their order, so a changed order also
    // changes the signature.
    QString f = QStringLiteral("%1/%2/%3/%4/%5/%6;")
                    .arg(mmcc)
                    .arg(ssss)
                    .arg(deposito)
                    .arg(tipopagcas)
                    .arg(v.Totali().sconto_documento, 0, 'f', 2)
                    .arg(v.Totali().arrotondamento, 0, 'f', 2);
    // The last field packs two discounts into one number: sconto2 of 5 with scontolist of 10 is
    // written as 5010.00.
    for (const Riga_banco &r : v.Righe())
        f += QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9;")
                 .arg(r.punta)
                 .arg(r.tipo, r.articolo, r.iva)
                 .arg(r.qta, 0, 'f', 3)
                 .arg(r.prezzo, 0, 'f', 4)
                 .arg(r.importo, 0, 'f', 2)
                 .arg(r.sconto1, 0, 'f', 2)
                 .arg(r.sconto2 * 1000 + r.scontolist, 0, 'f', 2);
    return f;
}

// The stored document discount: the one equivalent to the header's two
// discounts and its payment discount.
bool scontoStorico(Vendita_banco &letta, double sconto1, double sconto2, double scontopag)
{
    const double sconto = Sconto_equivalente(sconto1, sconto2, scontopag);
    QString errore;
    // With no discount the sale is left untouched. This runs after the lines are in, as the
    // percentage is applied to a sale already filled.
    if (sconto > 0 && !letta.Sconto_percentuale(sconto, &errore)) {
        Mostra_messaggio(errore);
        return false;
    }
    return true;
}

const QString Cambiata_altrove =
    QStringLiteral("ATTENZIONE !\n\nDocumento modificato o eliminato da altro utente dopo il caricamento.\n\n"
                   "Il Documento viene ricaricato.");

} // namespace

// Constructor and destructor are defined here because the header only forward-declares the
// engines, and unique_ptr needs the complete types to destroy them.
Vendita_banco_memorizzata::Vendita_banco_memorizzata() = default;
Vendita_banco_memorizzata::~Vendita_banco_memorizzata() = default;

void Vendita_banco_memorizzata::Azzera()
{
    // The test needs m_proprio still in place: once it is reset, an owned engine would look
    // borrowed and Nuovo would be called on a destroyed object. An owned engine is simply
    // destroyed below.
    if (m_mov && !m_proprio)
        m_mov->Nuovo(); // a borrowed engine emptied, its locks released
    m_mov = nullptr;
    m_proprio.reset();
    m_fat.reset();
    m_tipo = QChar();
    m_motivo.clear();
    m_numero = m_movimento = m_causale = 0;
    m_data = QDate();
    m_codice_arrotondamento.clear();
    m_firma.clear();
    m_record = m_punta_arrotondamento = 0;
    m_da_ricaricare = false;
    mmcc = ssss = deposito = listino = 0;
    tipopagcas.clear();
}

bool Vendita_banco_memorizzata::Carica_vendita(uint32_t record, const QString &codice_arrotondamento, Vendita_banco &v,
                                               Movimento_magazzino *movimento)
{
    // Whatever was loaded before is forgotten even if this load is then refused.
    Azzera();
    std::unique_ptr<Movimento_magazzino> proprio;
    if (!movimento) {
        proprio = std::make_unique<Movimento_magazzino>();
        if (!proprio->Apri())
            return false;
    }
    // From here on m is used the same way for both cases; proprio keeps ownership of an engine
    // created here and destroys it on any early return.
    Movimento_magazzino *m = movimento ? movimento : proprio.get();
    // A refusal empties a borrowed engine again.
    struct Svuota
    {
        Movimento_magazzino *m;
        bool attivo;
        ~Svuota()
        {
            if (attivo)
                m->Nuovo();
        }
    } svuota{m, movimento != nullptr};
    if (!m->Carica_record(record))
        return false;
    if (!m->Vendita_dettaglio()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDocumento non modificabile."));
        return false;
    }
    if (m->Contabilizzato()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Documento già contabilizzato\n\nImpossibile modificare il "
                                        "Documento."));
        return false;
    }
    // The refusals above come first, so no line is read for a document that cannot be edited.
    Vendita_banco letta(QLatin1Char('V'));
    uint32_t punta_arrotondamento = 0;
    if (!righeBanco(m->Buffer(), m->Tabella_di(QStringLiteral("TAB_IVA")), codice_arrotondamento, letta,
                    punta_arrotondamento))
        return false;
    const Testata_movimento &t = m->testata;
    if (!scontoStorico(letta, t.sconto1, t.sconto2, t.scontopag))
        return false;
    v = letta;
    m_tipo = QLatin1Char('V');
    m_numero = int(t.n_document);
    m_movimento = t.numero;
    m_causale = t.causale;
    listino = t.listino;
    m_data = t.data;
    mmcc = t.mmcc;
    ssss = t.ssss;
    deposito = t.dep_esce;
    tipopagcas = t.tipopagcas.trimmed().toUpper();
    m_record = record;
    m_punta_arrotondamento = punta_arrotondamento;
    m_codice_arrotondamento = codice_arrotondamento;
    // Taken from the sale as read and from the members just set, so a later load of unchanged data
    // yields the same text.
    m_firma = firmaVendita(letta, mmcc, ssss, deposito, tipopagcas);
    // The load has succeeded, so the guard must no longer empty the borrowed engine on return.
    svuota.attivo = false;
    m_mov = m;
    // Moving the unique_ptr does not move the engine, so m_mov stays valid. An empty m_proprio is
    // what marks the engine as borrowed.
    m_proprio = std::move(proprio);
    return true;
}

bool Vendita_banco_memorizzata::Carica_fattura(uint32_t record, const QString &codice_arrotondamento, Vendita_banco &v)
{
    Azzera();
    auto d = std::make_unique<Documento_fattura>();
    if (!d->Apri())
        return false;
    // The counters of the invoice's year, told as the counter sale tells it.
    Tabella &fatture = d->Tabella_di(QStringLiteral("FATTURE"));
    fatture.Refresh();
    // The range test must precede Go. A record out of range or deleted skips the year check and is
    // left to Carica_record below.
    if (record > 0 && record <= fatture.RecCount() && (fatture.Go(record), !fatture.IsDeleted())) {
        const int anno = fatture.GetDate("DATA").year();
        if (!d->RicercaTabella(anno, false)) {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE !\n\nNella Tabella Contatori non è stato inizializzato l'anno ") +
                QString::number(anno) + QStringLiteral("\n\nImpossibile caricare il Documento."));
            return false;
        }
    }
    if (!d->Carica_record(record))
        return false;
    const Testata_fattura &t = d->testata;
    if (t.iva17ter == 1) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nDocumento soggetto a Split Payment\n\nDocumento non modificabile."));
        return false;
    }
    if (!t.eseiva.trimmed().isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDocumento ESENTE da IVA\n\nDocumento non modificabile."));
        return false;
    }
    // The counter sale's invoice is paid in one instalment.
    Tabella &condpag = d->Tabella_di(QStringLiteral("CONDPAG"));
    Numero_cercato pagamento{.numero = t.pagamento, .tabella = &condpag};
    // A payment code of zero or less is not looked up and ends in the refusal below.
    const int rec_pagamento = t.pagamento > 0 ? Cerca_pagamento(pagamento) : 0;
    // Conta_rate_effetti is handed the table and not a record number, so the table has to stand on
    // the payment found.
    if (rec_pagamento > 0)
        condpag.Go(uint32_t(rec_pagamento));
    if (rec_pagamento <= 0 || Conta_rate_effetti(condpag, true) != 1) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Condizione di pagamento non impostata o "
                                        "incongruente\n\nImpossibile modificare il Documento."));
        return false;
    }
    // Handed to accounting: refused before its lines are read.
    if (d->Contabilizzato()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Documento già contabilizzato\n\nImpossibile modificare il "
                                        "Documento."));
        return false;
    }
    Vendita_banco letta(QLatin1Char('F'));
    uint32_t punta_arrotondamento = 0;
    if (!righeBanco(d->Buffer(), d->Tabella_di(QStringLiteral("TAB_IVA")), codice_arrotondamento, letta,
                    punta_arrotondamento))
        return false;
    if (!scontoStorico(letta, t.sconto1, t.sconto2, t.scontopag))
        return false;
    v = letta;
    m_tipo = QLatin1Char('F');
    // A read-only invoice still loads; the non-empty reason is what makes Sola_lettura() true and
    // stops Elimina and Riscrivi_fattura. Use on another workstation takes precedence over the
    // other reasons.
    if (d->Sola_lettura())
        m_motivo = d->Bloccato_altrove()
                       ? QStringLiteral("ATTENZIONE !\n\nDocumento in uso da altro utente.\n\nImpossibile "
                                        "effettuare variazioni.")
                       : Testo_documento_bloccato(t.inviata, d->Contabilizzato(), d->Incassato());
    m_numero = t.numero;
    m_causale = t.causale;
    listino = t.listino;
    m_data = t.data;
    mmcc = t.mmcc;
    ssss = t.ssss;
    deposito = t.deposito;
    tipopagcas = t.tipopagcas.trimmed().toUpper();
    m_record = record;
    m_punta_arrotondamento = punta_arrotondamento;
    m_codice_arrotondamento = codice_arrotondamento;
    m_firma = firmaVendita(letta, mmcc, ssss, deposito, tipopagcas);
    m_fat = std::move(d);
    return true;
}

bool Vendita_banco_memorizzata::Scontrino_stampato() const
{
    // An invoice has no m_mov, so the answer for it is false.
    return m_mov && m_mov->causale.scontrino && m_numero > 0;
}

bool Vendita_banco_memorizzata::Elimina(bool annulla_scontrino, const Impostazioni_cassa *cassa,
                                        const std::function<void()> &bloccato)
{
    if (m_mov) {
        // Without a cassa the engine keeps the register settings it already has.
        if (cassa)
            m_mov->Imposta_cassa(*cassa);
        // A request to cancel is dropped when the sale has no receipt to cancel.
        m_mov->annulla_scontrino = annulla_scontrino && Scontrino_stampato();
        if (m_mov->annulla_scontrino) {
            // The sale number is the number of its receipt.
            m_mov->testata.sco_n = QStringLiteral("%1").arg(m_numero, 8, 10, QLatin1Char('0'));
            m_mov->testata.sco_d = m_data;
        }
        if (bloccato)
            bloccato();
        const bool eliminata = m_mov->Elimina();
        // Switched off whatever the outcome, because the engine outlives this call after a
        // failure, or when borrowed, and the request must not carry over to its next deletion.
        m_mov->annulla_scontrino = false;
        if (!eliminata)
            return false;
        Azzera();
        return true;
    }
    if (!m_fat)
        return false;
    if (Sola_lettura()) {
        Mostra_messaggio(m_motivo);
        return false;
    }
    Conferma_fattura c(*m_fat);
    if (!c.Prepara_eliminazione())
        return false;
    if (bloccato)
        bloccato();
    if (!c.Elimina())
        return false;
    Azzera();
    return true;
}

bool Vendita_banco_memorizzata::ricarica()
{
    // Copies are needed because the loads begin with Azzera, which clears these members, including
    // the rounding code that would otherwise be passed by reference.
    const QString firma = m_firma, codice = m_codice_arrotondamento;
    const uint32_t record = m_record;
    const QChar tipo = m_tipo;
    Vendita_banco v(tipo);
    bool uguale = false;
    if (tipo == u'V') {
        // A borrowed engine is lent again; an owned one is destroyed by Azzera, so the load gets
        // null and opens a new one.
        Movimento_magazzino *prestato = m_proprio ? nullptr : m_mov;
        uguale = Carica_vendita(record, codice, v, prestato);
    } else {
        uguale = Carica_fattura(record, codice, v);
    }
    // m_firma now holds the signature of the fresh load, compared with the one saved above.
    uguale = uguale && m_firma == firma;
    if (!uguale) {
        Azzera();
        // Set after Azzera, which clears both the flag and the record; the caller needs them to
        // load the document again.
        m_da_ricaricare = true;
        m_record = record;
        Mostra_messaggio(Cambiata_altrove);
    }
    return uguale;
}

bool Vendita_banco_memorizzata::Riscrivi_vendita(const Vendita_banco &v, const Conferma_banco &p, Esito_banco *esito)
{
    m_da_ricaricare = false;
    if (!m_mov || !v.Vendita())
        return false;
    Movimento_magazzino &m = *m_mov;
    // Salva runs only if the filling succeeded. Either failure may leave the engine holding the
    // new data, hence the reload from the stored sale.
    const bool ok = Riempi_movimento_banco(v, p, m, m_punta_arrotondamento) && m.Salva();
    if (!ok) {
        ricarica();
        return false;
    }
    // Must come before Azzera, which empties or destroys the engine that m refers to.
    Dopo_salvataggio_banco(p, m, esito);
    Azzera();
    return true;
}

bool Vendita_banco_memorizzata::Riscrivi_fattura(const Vendita_banco &v, const Conferma_banco_fattura &p)
{
    m_da_ricaricare = false;
    if (!m_fat || v.Vendita())
        return false;
    if (Sola_lettura()) {
        Mostra_messaggio(m_motivo);
        return false;
    }
    Documento_fattura &d = *m_fat;
    // Fills the loaded invoice in place, so a failure here also needs the reload below.
    bool ok = Riempi_fattura_banco(v, p, d, m_punta_arrotondamento);
    if (ok) {
        Conferma_fattura c(d);
        // Read after the filling, so it reflects the payment kind of the new version.
        c.pagamento_cassa_dato = !d.testata.tipopagcas.isEmpty();
        Prepara_conferma_fattura_banco(c, p);
        // The callback is wrapped only when given, since calling an empty std::function throws.
        // The wrapper holds references to d, c and p, which are all alive while Salva runs.
        if (p.uscite)
            c.uscite = [&] { p.uscite(d, c); };
        ok = c.Salva();
    }
    if (!ok) {
        ricarica();
        return false;
    }
    Azzera();
    return true;
}

} // namespace vorn
