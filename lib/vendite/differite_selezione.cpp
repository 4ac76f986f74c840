/*
 * Scans a range of customers and, for each, the documents in state E, and copies those that pass
 * every check into the work tables as deferred invoice material. Scansione_differite::esegui
 * drives it: filter, customer check, header check, line check, then the document row and, once,
 * the customer row; when the scan ends with something accepted, the numbering pass runs. The
 * methods talk through the current records of the shared tables in Selezione_differite, so a
 * lookup that moves one of them must come back before the next step reads it.
 */
#include "lib/vendite/differite_selezione.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/dati_fattura_elettronica.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/mezzi.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/base/telai.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/ricerche.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/vendite/differite_raggruppamento.h"
#include "lib/vendite/differite_tabelle.h"
#include "platform/ini/ini_file.h"

#include <QStringList>

#include <algorithm>

namespace vorn {
namespace {

const QString titoloDifferite = QStringLiteral("Fatturazione Differita");

// Trailing blanks are kept on purpose here, so what follows in a joined text stays apart from this
// part.
QString senzaSpaziIniziali(const QString &s)
{
    int i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    return s.mid(i);
}

QString senzaSpaziFinaliDifferite(const QString &s)
{
    int n = int(s.size());
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// The document being scanned, and what its lines have shown so far.
struct Ddt_in_esame
{
    int numero = 0;
    QDate data{};
    // Exemption code of the document; in controllaRiga it takes the place of a line's VAT code
    // when that code has a rate.
    QString eseiva{};
    // Distinct VAT codes in order of appearance, six at most; scriviDdt spreads them over IVA1 to
    // IVA6.
    QStringList iva{};
    // Set by the lines and not cleared again within a document: merce by a line that counts as
    // goods, omaggio_costo by unit IM, altra_unita by another unit, sconto_merce by unit SM.
    bool merce = false, omaggio_costo = false, altra_unita = false, sconto_merce = false;
    // split comes from a VAT code with IVANO 1, normale from another code with a rate above zero;
    // a zero rate sets neither.
    bool split = false, normale = false;
};

QString prefissoDdt(const Ddt_in_esame &d)
{
    return QStringLiteral("ATTENZIONE ! N° DDT ") + QString::number(d.numero) + QStringLiteral(" del ") +
           Data_testo(d.data) + QStringLiteral("\n\n");
}

// Shows the message and nothing more; the caller has to return false itself to drop the document.
void rifiutaDdtDifferite(const Ddt_in_esame &d, const QString &motivo)
{
    Mostra_messaggio(prefissoDdt(d) + motivo + QStringLiteral("\n\nDDT non considerato"));
}

// Only an explicit Yes keeps the document; another answer counts as a refusal and no further
// message follows.
bool riportaDdtDifferite(const Ddt_in_esame &d, const QString &motivo)
{
    return Chiedi_conferma(prefissoDdt(d) + motivo, titoloDifferite, 292) == Si;
}

// The EDI identifiers of the customer being scanned (DOC_EDI.ini).
struct Edi_cliente_differite
{
    // controllato tells "not looked at yet" from "looked at and off"; without it a customer with
    // no EDI section would be read again for each document.
    bool controllato = false, attivo = false;
    QString fid{}, fti{}, cid{}, cti{}, intestatario{}, iti{};
};

bool Qualificatore_edi_differite(const QString &q)
{
    // The values arrive padded to three characters, so "VA " has to be trimmed before it can
    // match. The comparison is case sensitive.
    const QString t = q.trimmed();
    return t == u"14" || t == u"VA" || t == u"91" || t == u"92";
}

// The customer the documents are invoiced to.
struct Cliente_differite
{
    // Record and codes of the invoiced customer, which differ from those of the scanned one when a
    // fixed customer is set.
    uint32_t record = 0;
    int mmcc = 0, ssss = 0;
    QString etichetta{}, nome{}, email{}, cortese{}, codiso{}, indicepa{}, pec{};
    int raggruppamento = 0;
};

class Scansione_differite
{
public:
    // Keeps references, so the selection must outlive the scan and its lavoro must already be set:
    // it is dereferenced here.
    explicit Scansione_differite(Selezione_differite &s) : s(s), lavoro(*s.lavoro) {}

    bool esegui();

private:
    bool clienteNelFiltro() const;
    bool oltreLaFine() const;
    bool primaDellInizio() const;
    bool ddtNelFiltro() const;
    // Header checks; false refuses the document (message shown where due).
    bool controllaTestata(QString &descpag, QString &nominativo, uint32_t &alt, uint32_t &destinazione);
    // The lines: false refuses the document.
    bool controllaRighe(Ddt_in_esame &d);
    // Checks the current record of bolmov and, if it passes, appends its work row too, so it must
    // be called once per line.
    bool controllaRiga(Ddt_in_esame &d);
    void scriviDdt(const Ddt_in_esame &d, const QString &descpag, const QString &nominativo, uint32_t alt,
                   uint32_t destinazione);
    void scriviCliente();
    // The customer's EDI section, once; false when the user abandons.
    bool controllaEdi();

    Selezione_differite &s;
    Edi_cliente_differite edi;
    // Record of the delivery address in clidesti for the current document, zero when there is
    // none. controllaTestata sets it and scriviDdt writes it.
    uint32_t edi_destinazione = 0;
    Tabelle_differite &lavoro;
    Cliente_differite cliente;
    // With a fixed customer it stays true after the first accepted document, so the whole run
    // leaves one customer row; otherwise esegui clears it for each customer.
    bool cliente_scritto = false;
};

// A blank text or a zero number means no restriction; the others must all match, text without
// regard to case or outer blanks.
bool Scansione_differite::clienteNelFiltro() const
{
    const Tabella &c = *s.clienti;
    auto testo = [&c](const char *campo, const QString &filtro) {
        return filtro.trimmed().isEmpty() || c.GetTrimString(campo).toUpper() == filtro.trimmed().toUpper();
    };
    auto numero = [&c](const char *campo, int filtro) { return filtro == 0 || c.GetInteger(campo) == filtro; };
    return testo("STATUS", s.status) && testo("CODISO", s.codiso) && testo("CATEGORIA", s.categoria) &&
           testo("GRUPPO", s.gruppo) && numero("COD_ZON", s.zona) && numero("COD_REG", s.regione);
}

// Ends the scan, so it must follow the index order chosen in esegui. An empty end is not "no
// limit": blanks or code 0-0 put practically every customer beyond it.
bool Scansione_differite::oltreLaFine() const
{
    const Tabella &c = *s.clienti;
    if (s.per_nome)
        return c.GetString("RAG_SOC").toUpper() > s.a_nome.toUpper().leftJustified(30, u' ');
    // Joins the two codes into one number, 12 and 34 giving 120034, so that they compare like the
    // index. It holds as long as SSSS stays below 10000; the 64 bits keep a large MMCC from
    // overflowing.
    return int64_t(c.GetInteger("MMCC")) * 10000 + c.GetInteger("SSSS") > int64_t(s.a_mmcc) * 10000 + s.a_ssss;
}

// Repeats the lower bound on the values themselves after the soft seek. A customer below it is
// skipped, not a reason to stop, since later ones may be in range.
bool Scansione_differite::primaDellInizio() const
{
    const Tabella &c = *s.clienti;
    if (s.per_nome)
        return c.GetString("RAG_SOC").toUpper() < s.da_nome.toUpper().leftJustified(30, u' ');
    return int64_t(c.GetInteger("MMCC")) * 10000 + c.GetInteger("SSSS") < int64_t(s.da_mmcc) * 10000 + s.da_ssss;
}

bool Scansione_differite::ddtNelFiltro() const
{
    const Tabella &b = *s.bolle;
    const int numero = b.GetLong("NUMERO");
    const QDate data = b.GetDate("DATA");
    // Zero as last number means no upper limit, which the six digits of the document key make
    // 999999.
    const int fino = s.a_numero > 0 ? s.a_numero : 999999;
    if (numero < s.da_numero || numero > fino)
        return false;
    // A document without a date is refused as soon as a starting date is set. With no starting
    // date it gets past the two tests below, because an invalid QDate sorts before the valid ones.
    if (s.da_data.isValid() && (!data.isValid() || data < s.da_data))
        return false;
    if (s.a_data.isValid() && data > s.a_data)
        return false;
    // An invoice cannot cover a later delivery; a document of the same day is accepted.
    if (data > s.data_fattura)
        return false;
    if (!s.sigla.trimmed().isEmpty() && b.GetTrimString("SIGLA").toUpper() != s.sigla.trimmed().toUpper())
        return false;
    // When agents are ignored the document counts as having agent 0, so combining that option with
    // an agent filter lets no document through.
    const int agente = s.ignora_agenti ? 0 : b.GetInteger("CODAGE");
    if (s.agente != 0 && agente != s.agente)
        return false;
    // The list narrows the number range above and does not replace it; an empty list restricts
    // nothing.
    if (!s.numeri.empty() && std::find(s.numeri.begin(), s.numeri.end(), numero) == s.numeri.end())
        return false;
    return b.GetTrimString("TIPO_CAUSA").toUpper() == u"B";
}

// Runs from silent refusals to those with a message. The causal tests say nothing because such
// documents are simply not part of this run, while a wrong payment, agent or delivery address is
// an error the user should hear about.
bool Scansione_differite::controllaTestata(QString &descpag, QString &nominativo, uint32_t &alt, uint32_t &destinazione)
{
    Tabella &b = *s.bolle;
    Ddt_in_esame d{.numero = int(b.GetLong("NUMERO")), .data = b.GetDate("DATA")};
    // The document's causal: live, not for used goods, of the invoice causal's kind of codes.
    const int causale = b.GetInteger("CODCAUSA");
    Tabella &cm = *s.causamag;
    cm.Refresh();
    // The causal code is itself the record number in causamag, hence the range test before Go. The
    // Refresh above comes first so that RecCount is current.
    if (causale <= 0 || uint32_t(causale) > cm.RecCount())
        return false;
    cm.Go(uint32_t(causale));
    if (cm.IsDeleted() || !cm.GetTrimString("USATO").isEmpty())
        return false;
    // With "E" in the selection causals are taken whatever their kind of articles.
    if (s.selartico != u"E" && Selezione_articoli_causale(cm.GetString("SELARTICO")) != s.selartico)
        return false;

    Numero_cercato pagamento{.numero = b.GetInteger("PAGAMENTO"), .tabella = s.condpag};
    if (Cerca_pagamento(pagamento) <= 0) {
        rifiutaDdtDifferite(d, QStringLiteral("Tipo Pagamento ") + QString::number(b.GetInteger("PAGAMENTO")) +
                                   QStringLiteral(" inesistente in archivio"));
        return false;
    }
    descpag = pagamento.descrizione;
    // Cleared first so that a document without an agent, or with agents ignored, does not keep an
    // earlier name.
    nominativo.clear();
    const int agente = s.ignora_agenti ? 0 : b.GetInteger("CODAGE");
    if (agente > 0) {
        Agente_cercato a{.numero = agente, .tabella = s.agenti};
        if (Cerca_agente(a) <= 0) {
            rifiutaDdtDifferite(d, QStringLiteral("Agente ") + QString::number(agente) +
                                       QStringLiteral(" inesistente in archivio"));
            return false;
        }
        nominativo = a.nome;
    }
    // Placed after the causal, payment and agent checks so that the EDI questions come up only for
    // a customer with a document worth asking about. A false from here means the user abandoned;
    // esegui tells it from a plain refusal by s.abbandonata.
    if (!edi.controllato && s.edi && s.fisso.record == 0 && !controllaEdi())
        return false;
    // The lookup can give a value that is not a record; clamping it to zero before the cast keeps
    // a negative one from becoming a huge record number. Zero then means no additional data.
    alt = uint32_t(std::max(0, Trova_dati_aggiuntivi_fattura(d.numero, causale, Data_testo(d.data), s.bolalt, true)));
    destinazione = 0;
    const QString indirizzo = b.GetTrimString("CONS_INDIR");
    // Reset for each document, or one without an address would inherit the record of the previous
    // one.
    edi_destinazione = 0;
    if (edi.attivo && !indirizzo.isEmpty()) {
        const int r = Cerca_destinazione({.mmcc = b.GetInteger("MMCC"),
                                          .ssss = b.GetInteger("SSSS"),
                                          .indirizzo = b.GetString("CONS_INDIR"),
                                          .tabella = s.clidesti});
        const QString testa = QStringLiteral("Indirizzo Destinatario : ") + indirizzo;
        if (r <= 0) {
            rifiutaDdtDifferite(d, testa + QStringLiteral("\n\nDestinatario DDT inesistente in tabella."));
            return false;
        }
        Tabella &x = *s.clidesti;
        x.Go(uint32_t(r));
        // One missing item is enough: the qualifier must be among the accepted ones and the six
        // fields must all be filled.
        bool completo = Qualificatore_edi_differite(x.GetString("QCODCONS"));
        for (const char *campo : {"CODCONS", "DESTI_CONS", "INDIR_CONS", "CAPLO_CONS", "PRO_CONS", "CAP_CONS"})
            completo = completo && !x.GetTrimString(campo).isEmpty();
        if (!completo) {
            rifiutaDdtDifferite(d, testa + QStringLiteral("\n\nDestinatario DDT senza le specifiche per il "
                                                          "riferimento EDI.\n\n - ragione sociale\n - indirizzo\n - "
                                                          "località\n - cap e provincia\n - riferimento EDI\n - tipo "
                                                          "riferimento EDI"));
            return false;
        }
        edi_destinazione = uint32_t(r);
    }
    // In mode 9 an address missing from the table is no obstacle: the record becomes zero and the
    // document goes on, unlike the EDI case above.
    if (cliente.raggruppamento == 9 && !indirizzo.isEmpty())
        destinazione = uint32_t(std::max(0, Cerca_destinazione({.mmcc = b.GetInteger("MMCC"),
                                                                .ssss = b.GetInteger("SSSS"),
                                                                .indirizzo = b.GetString("CONS_INDIR"),
                                                                .tabella = s.clidesti})));
    return true;
}

// Works in three stages: find what the line refers to and settle its price, apply the rules on
// quantity, price, unit, VAT and account, then write the work row. The flags in d carry over from
// line to line, so a refusal may depend on an earlier line.
bool Scansione_differite::controllaRiga(Ddt_in_esame &d)
{
    Tabella &r = *s.bolmov;
    const QString tipo = r.GetTrimString("TIPO").toUpper();
    const QString codice = r.GetTrimString("ARTICOLO");
    const QString speciale = Codice_riga_speciale(codice);
    const QString um = r.GetTrimString("UM").toUpper();
    // Working copies: the selection may reprice them, while the record in bolmov stays as it is
    // and the new values go to the work row.
    double prezzo = r.GetDouble("PREZZO"), sconto_listino = r.GetDouble("SCONTOLIST"), importo = r.GetDouble("IMPORTO");
    uint32_t recart = 0, rectel = 0;
    int tipocodice = 0, tipoinp = 0;
    QString codicebar, descsta, cliart, codxedi;
    double aliiva = 0;
    const QString riga_articolo = QStringLiteral("Articolo ") + codice;

    if (tipo == u"A" && speciale.isEmpty()) {
        const int rec = Trova_articolo(codice, *s.articoli);
        if (rec <= 0) {
            rifiutaDdtDifferite(d, riga_articolo + QStringLiteral(" inesistente in archivio"));
            return false;
        }
        recart = uint32_t(rec);
        // These three are read at once, because the lookup of CODICESTAM below moves the same
        // table to another record.
        codicebar = s.articoli->GetTrimString("CODICEBAR");
        const QString codicestam = s.articoli->GetTrimString("CODICESTAM");
        const double costo = s.articoli->GetDouble("COSTO_ULT");
        // Captures by reference, so each call uses the price and list discount as they are at that
        // moment. It must be called after changing either, or the amount would no longer match.
        auto ricalcola = [&] {
            importo = Importo_riga({.modo = 1,
                                    .articolo = codice,
                                    .quantita = r.GetDouble("QTA"),
                                    .prezzo = prezzo,
                                    .sconto1 = r.GetDouble("SCONTO1"),
                                    .sconto2 = r.GetDouble("SCONTO2"),
                                    .sconto3 = sconto_listino});
        };
        // Above zero the price is COSTO_ULT plus the percentage, rounded to two decimals; below
        // zero it is the bare COSTO_ULT. Zero leaves the document's price and amount alone.
        if (s.percentuale != 0) {
            prezzo = costo;
            if (s.percentuale > 0)
                prezzo = Arrotonda(2, costo + Calcola_percentuale(2, costo, s.percentuale));
            ricalcola();
        }
        // Comes after the percentage and so wins over it, but only when the list has a price above
        // zero; otherwise the earlier price stays. The list discount is replaced in either case,
        // even by zero, and the amount is worked out again.
        if (s.listino >= 1 && s.listino <= 30) {
            Parametri_valore_listino p{.listino = s.listino, .codice = codice, .tipo = 1};
            Valore_listino_articolo(s.articoli, s.listini, p);
            if (p.valore > 0)
                prezzo = p.valore;
            Parametri_valore_listino sc{.listino = s.listino, .codice = codice, .tipo = 2};
            Valore_listino_articolo(s.articoli, s.listini, sc);
            sconto_listino = sc.valore;
            ricalcola();
        }
        if (!codicestam.isEmpty() && Trova_articolo(codicestam, *s.articoli) > 0)
            descsta = s.articoli->GetTrimString("DESC");
        // Back to the line's own article after the search for the other code.
        s.articoli->Go(recart);
        Condizioni_lette condizioni;
        Trova_condizioni_vendita(cliente.mmcc, cliente.ssss, codice, condizioni, s.condvend, true);
        cliart = condizioni.codice_cliente;
    } else if (tipo == u"M") {
        // A vehicle line needs two records, the model and a chassis found under that same model,
        // so a blank chassis is refused before the search.
        Mezzo_cercato m{.testo = codice, .mezzi = s.mezzi};
        const int rec = Trova_mezzo(m);
        if (rec <= 0) {
            rifiutaDdtDifferite(d, QStringLiteral("Mezzo ") + codice + QStringLiteral(" inesistente in archivio"));
            return false;
        }
        recart = uint32_t(rec);
        const QString telaio = r.GetTrimString("TELAIO");
        if (telaio.isEmpty()) {
            rifiutaDdtDifferite(d, QStringLiteral("Mezzo ") + codice + QStringLiteral(" con Telaio non specificato"));
            return false;
        }
        Telaio_cercato t{.telaio = telaio, .modello = codice, .mezzitel = s.mezzitel};
        const int tel = Trova_telaio(t);
        if (tel <= 0) {
            rifiutaDdtDifferite(d, QStringLiteral("Telaio ") + telaio + QStringLiteral(" inesistente in archivio"));
            return false;
        }
        rectel = uint32_t(tel);
    } else if (tipo == u"V" && speciale.isEmpty()) {
        Articolo_vario_cercato v{.codice = codice, .artvar = s.artvar};
        const int rec = Cerca_articolo_vario(v);
        if (rec <= 0) {
            rifiutaDdtDifferite(d,
                                QStringLiteral("Articolo Vari ") + codice + QStringLiteral(" inesistente in archivio"));
            return false;
        }
        recart = uint32_t(rec);
        tipocodice = s.artvar->GetInteger("TIPOCODICE");
        tipoinp = s.artvar->GetInteger("TIPOINP");
    }
    // A line of this kind carries an amount and no quantity or price. The two types are read for V
    // lines without a special code; elsewhere they are zero and this is false.
    const bool solo_importo = tipo == u"V" && tipocodice == 1 && tipoinp == 1;
    // Lines counted as goods are asked for a quantity and a price, and a document needs at least
    // one of them to be invoiced.
    const bool di_merce = speciale != u".1" && speciale != u".3" && speciale != u".5" && !solo_importo;
    const double qta = r.GetDouble("QTA");
    if (qta < 0) {
        rifiutaDdtDifferite(d, riga_articolo + QStringLiteral(" con qtà minore di zero."));
        return false;
    }
    // A negative quantity is refused outright, a zero one is left to the user. With && the
    // question appears only when the first two conditions hold.
    if (di_merce && qta == 0 &&
        !riportaDdtDifferite(d, riga_articolo +
                                    QStringLiteral(" con qtà non specificata.\n\nSi vuole riportare il DDT ?")))
        return false;
    const QString iva_riga = r.GetTrimString("IVA").toUpper();
    if (speciale != u".3" && iva_riga.isEmpty()) {
        rifiutaDdtDifferite(d, riga_articolo + QStringLiteral(" con codice IVA non specificato."));
        return false;
    }
    // Looks at the price after any repricing, so a zero on the document raises no question if the
    // list or the cost has supplied a value.
    if (di_merce && prezzo == 0 &&
        !riportaDdtDifferite(d, QStringLiteral("Codice ") + codice +
                                    QStringLiteral(" con prezzo non specificato.\nSi vuole riportare il DDT ?")))
        return false;
    // For lines without their own quantity and price the amount takes the place of the price
    // check.
    if ((speciale == u".1" || speciale == u".5" || solo_importo) && importo == 0 &&
        !riportaDdtDifferite(d, QStringLiteral("Codice ") + codice +
                                    QStringLiteral(" con importo non specificato.\nSi vuole riportare il DDT ?")))
        return false;
    // Sets one of the two flags through the conditional. A line in IM followed by one in another
    // unit, or the reverse, is refused at the second line; special lines other than .2 do not take
    // part.
    if ((speciale.isEmpty() || speciale == u".2") && !solo_importo) {
        (um == u"IM" ? d.omaggio_costo : d.altra_unita) = true;
        if (d.omaggio_costo && d.altra_unita) {
            rifiutaDdtDifferite(d, QStringLiteral("Iva Omaggio a Costo e Normale nello stesso DDT"));
            return false;
        }
    }
    // Unit SM needs its own VAT code configured, and unit IM, when accounts are in use, its own
    // account; without them the invoice could not be completed.
    if (um == u"SM" && s.iva_sconto_merce.trimmed().isEmpty()) {
        rifiutaDdtDifferite(d, riga_articolo + QStringLiteral(" con Unità di Misura SM errata"));
        return false;
    }
    if (um == u"IM" && s.merci && !s.conto_omaggi) {
        rifiutaDdtDifferite(d, riga_articolo + QStringLiteral(" con Unità di Misura IM errata"));
        return false;
    }
    d.sconto_merce = d.sconto_merce || um == u"SM";
    // From here tab_iva stands on the code in force, and the reads of XEDI, ALIQUOTA and IVANO
    // depend on that position.
    if (speciale != u".3") {
        QString codice_iva = iva_riga;
        if (Cerca_codice_iva(codice_iva, s.tab_iva) <= 0) {
            rifiutaDdtDifferite(d, QStringLiteral("Codice Iva ") + codice_iva +
                                       QStringLiteral(" inesistente in TABELLA IVA"));
            return false;
        }
        // A line with a rate takes the document's exemption code, while a zero-rated line keeps
        // its own. The second search also moves tab_iva, so the checks that follow see the
        // exemption's data.
        if (s.tab_iva->GetDouble("ALIQUOTA") != 0 && !d.eseiva.isEmpty()) {
            codice_iva = d.eseiva;
            if (Cerca_codice_iva(codice_iva, s.tab_iva) <= 0) {
                rifiutaDdtDifferite(d, QStringLiteral("Codice Iva ") + codice_iva +
                                           QStringLiteral(" inesistente in TABELLA IVA"));
                return false;
            }
        }
        if (edi.attivo) {
            codxedi = s.tab_iva->GetTrimString("XEDI");
            aliiva = s.tab_iva->GetDouble("ALIQUOTA");
            if (codxedi.isEmpty()) {
                rifiutaDdtDifferite(d, QStringLiteral("Cliente : ") + Numero_con_zeri(cliente.mmcc, 4) +
                                           Numero_con_zeri(cliente.ssss, 4) + QStringLiteral(" - ") + cliente.nome +
                                           QStringLiteral("\n\nCodice IVA \"") + codice_iva +
                                           QStringLiteral("\" senza la specifica del riferimento EDI."));
                return false;
            }
        }
        // A code already met costs nothing; a seventh distinct one refuses the document, since its
        // row has six VAT fields.
        if (!d.iva.contains(codice_iva)) {
            if (d.iva.size() >= 6) {
                rifiutaDdtDifferite(d, QStringLiteral("Superato il numero massimo di ripartizione IVA"));
                return false;
            }
            d.iva << codice_iva;
        }
        if (s.tab_iva->GetInteger("IVANO") == 1)
            d.split = true;
        else if (s.tab_iva->GetDouble("ALIQUOTA") > 0)
            d.normale = true;
        // A document may hold split payment lines or normal VAT lines, not both. Zero-rated lines
        // go with either.
        if (d.split && d.normale) {
            rifiutaDdtDifferite(
                d, QStringLiteral("Nello stesso documento e presente Iva normale e\nIva Art. 17/TER DPR 633/72"));
            return false;
        }
    }
    // Plain article lines are left out of this check; the others must name an existing account of
    // type P when accounts are in use. Code .3 is exempt, as it is from VAT.
    if (s.merci && speciale != u".3" && !(tipo == u"A" && speciale.isEmpty())) {
        const int mm = r.GetInteger("MMCC_MERCI"), ss = r.GetInteger("SSSS_MERCI");
        if (mm <= 0 || ss <= 0) {
            rifiutaDdtDifferite(d, QStringLiteral("Codice ") + codice +
                                       QStringLiteral(" con codice merci/spese non specificato"));
            return false;
        }
        Conto_cercato conto{.piacon = s.piacon, .mmcc = mm, .ssss = ss, .tipo = QStringLiteral("P")};
        if (Trova_conto(conto) <= 0) {
            rifiutaDdtDifferite(d, QStringLiteral("Codice ") + codice +
                                       QStringLiteral(" con codice merci/spese errato o inesistente"));
            return false;
        }
    }
    // Set after all the checks, so only a line that passed can make the document count as having
    // goods.
    d.merce = d.merce || di_merce;

    Tabella &w = *lavoro.bolmov;
    w.AppendBlank();
    // The copy comes before the replacements below; done later it would overwrite the values
    // worked out here with those of the document.
    Copia_record(w, r);
    w.ReplaceLong("RECART", recart);
    w.ReplaceLong("RECTEL", rectel);
    w.ReplaceLong("TIPOCODICE", tipocodice);
    w.ReplaceLong("TIPOINP", tipoinp);
    w.ReplaceDouble("QTABOL", qta);
    w.ReplaceString("DESCSTA", descsta);
    w.ReplaceDouble("PREZZO", prezzo);
    w.ReplaceDouble("SCONTOLIST", sconto_listino);
    w.ReplaceDouble("IMPORTO", importo);
    // These fields are emptied after the copy so that the work row does not carry over the
    // document's values for them.
    for (const char *zero : {"COLLI", "PESO", "DETTAGLIO", "ORDINE", "DETSCHEDA", "QTAIMBVUO1", "QTAIMBVUO2"})
        w.ReplaceDouble(zero, 0);
    for (const char *vuoto : {"SIGLAORD", "IMBVUO_1", "IMBVUO_2", "TIPOMOVIMB"})
        w.ReplaceString(vuoto, QString());
    w.ReplaceDate("DATAORD", QDate());
    w.ReplaceString("CODICEBAR", codicebar);
    // Number and date of the document travel with the line, which lets it be traced once several
    // documents share an invoice.
    w.ReplaceLong("NDDT", d.numero);
    w.ReplaceDate("DDDT", d.data);
    w.ReplaceString("CLIART", cliart);
    w.ReplaceString("CODXEDI", codxedi);
    w.ReplaceDouble("ALIIVA", aliiva);
    w.Commit();
    return true;
}

// Walks the document's lines, then applies the rules that need the whole document. These cannot
// move into the loop: a split payment line may come before or after the one it conflicts with.
bool Scansione_differite::controllaRighe(Ddt_in_esame &d)
{
    Tabella &r = *s.bolmov;
    r.SetOrder(1);
    const QString chiave =
        Numero_con_spazi(d.numero, 6) + Data_chiave(d.data) + Numero_con_spazi(s.bolle->GetInteger("CODCAUSA"), 3);
    const int causale = s.bolle->GetInteger("CODCAUSA");
    // Seek finds the first line and the loop condition ends at the first record of another
    // document. With no lines at all the loop is skipped and the document fails the goods check
    // below.
    if (r.Seek(chiave))
        for (; !r.Eof() && r.GetLong("NUMERO") == d.numero && r.GetDate("DATA") == d.data &&
               r.GetInteger("CODCAUSA") == causale;
             r.Skip()) {
            const QString speciale = Codice_riga_speciale(r.GetTrimString("ARTICOLO"));
            // These special lines are passed over entirely: not checked, not copied to the work
            // table and not counted as goods.
            if (speciale == u".6" || speciale == u".7" || speciale == u".8" || speciale == u".9")
                continue;
            if (!controllaRiga(d))
                return false;
        }
    if (!d.merce) {
        rifiutaDdtDifferite(d, QStringLiteral("Senza dettagli"));
        return false;
    }
    if (d.split && d.sconto_merce) {
        rifiutaDdtDifferite(d,
                            QStringLiteral("Impossibile impostare nello stesso documento Iva Art. 17/TER DPR 633/72 e\n"
                                           "Articoli in Sconto Merce"));
        return false;
    }
    if (d.split && d.omaggio_costo) {
        rifiutaDdtDifferite(d,
                            QStringLiteral("Impossibile impostare nello stesso documento Iva Art. 17/TER DPR 633/72 e\n"
                                           "Articoli in Omaggio a Costo"));
        return false;
    }
    // Split payment needs a configured account only when accounts are in use.
    if (d.split && s.merci && !s.conto_split) {
        rifiutaDdtDifferite(d, QStringLiteral("Codice Contabile per il giroconto IVA art. 17-Ter DPR 633/72\n"
                                              "non specificato in Tabella di Aggancio"));
        return false;
    }
    return true;
}

// Writes the document's row for the numbering pass: the source record first, then the key and the
// values settled during the checks. It relies on bolle still standing on the accepted document.
void Scansione_differite::scriviDdt(const Ddt_in_esame &d, const QString &descpag, const QString &nominativo,
                                    uint32_t alt, uint32_t destinazione)
{
    const Tabella &b = *s.bolle;
    // A split payment document is invoiced without a down payment, and so does not fall under mode
    // 0 for that reason either.
    const double acconto = d.split ? 0 : b.GetDouble("ACCONTO");
    const int agente = s.ignora_agenti ? 0 : b.GetInteger("CODAGE");
    // The same test on the customer's mode that Chiave_raggruppamento makes, so the address is
    // written on the row exactly when it is part of the key.
    const bool nove = cliente.raggruppamento == 9 && !b.GetTrimString("CONS_INDIR").isEmpty();
    Dati_chiave_differite k{
        .cliente = cliente.etichetta,
        .periodo = s.un_periodo ? QString() : d.data.toString(QStringLiteral("yyyyMM")),
        .raggruppamento = cliente.raggruppamento,
        .da_solo = d.omaggio_costo || acconto != 0 || alt > 0,
        .pagamento = b.GetInteger("PAGAMENTO"),
        .sconto1 = b.GetDouble("SCONTO1"),
        .sconto2 = b.GetDouble("SCONTO2"),
        .sconto_pagamento = b.GetDouble("SCONTOPAG"),
        .agente = agente,
        .provvigione = b.GetDouble("PROVAGE"),
        .commessa = int(b.GetLong("COMMESSA")),
        .split_payment = d.split,
        .indirizzo_consegna = b.GetString("CONS_INDIR"),
        .esenzione = b.GetString("ESEIVA"),
        .dichiarazione_intento = b.GetString("DICINT"),
    };
    Tabella &w = *lavoro.bolftr;
    w.AppendBlank();
    Copia_record(w, *s.bolle);
    w.ReplaceString("PERIODO", k.periodo);
    w.ReplaceString("CHIAVE", Chiave_raggruppamento(k));
    // The label is cut to the field, while the key takes it whole. A name of 30 characters gives
    // 30 + 1 + 9 = 40, so the codes at its end still fit.
    w.ReplaceString("CLIENTE", cliente.etichetta.left(40));
    // Must be the mode the key carries: the numbering pass takes it from here and does not read it
    // back from the key.
    w.ReplaceLong("IRB", Modo_raggruppamento(k));
    w.ReplaceLogical("SELEZIONE", true);
    // Record number of the source document, the way back from this row to it.
    w.ReplaceLong("PUNTA", b.RecNo());
    w.ReplaceLong("PUNTAALT", alt);
    w.ReplaceLong("RECCLI", cliente.record);
    for (int i = 0; i < 6; ++i)
        w.ReplaceString(("IVA" + std::to_string(i + 1)).c_str(), i < d.iva.size() ? d.iva.at(i) : QString());
    w.ReplaceLong("SEACCONTO", acconto != 0 ? 1 : 0);
    w.ReplaceLong("MMCC", cliente.mmcc);
    w.ReplaceLong("SSSS", cliente.ssss);
    // Brought to the trimmed upper case form used in the key, since the invoice header is taken
    // from this row.
    w.ReplaceString("ESEIVA", b.GetTrimString("ESEIVA").toUpper());
    w.ReplaceString("DICINT", b.GetTrimString("DICINT").toUpper());
    w.ReplaceString("NOMINATIVO", nominativo);
    w.ReplaceString("DESCPAG", descpag);
    w.ReplaceDouble("ACCONTO", acconto);
    w.ReplaceString("IVA17TER", d.split ? QStringLiteral("S") : QString());
    w.ReplaceLogical("CLI_EDI", edi.attivo);
    w.ReplaceString("EDI_FID", edi.attivo ? edi.fid : QString());
    w.ReplaceString("EDI_FTI", edi.attivo ? edi.fti : QString());
    w.ReplaceString("EDI_CID", edi.attivo ? edi.cid : QString());
    w.ReplaceString("EDI_CTI", edi.attivo ? edi.cti : QString());
    w.ReplaceString("EDI_INT", edi.attivo ? edi.intestatario : QString());
    w.ReplaceString("EDI_ITI", edi.attivo ? edi.iti : QString());
    w.ReplaceLong("EDI_PDE", edi.attivo ? edi_destinazione : 0);
    w.ReplaceString("DESTI_CONS", nove ? b.GetTrimString("DESTINATAR") : QString());
    w.ReplaceString("INDIR_CONS", nove ? b.GetTrimString("CONS_INDIR") : QString());
    w.ReplaceString("CAPLO_CONS", nove ? b.GetTrimString("CONS_LOCAL") : QString());
    w.ReplaceLong("PUNTADES", nove ? destinazione : 0);
    w.ReplaceString("CODISO", cliente.codiso);
    w.ReplaceString("INDICEPA", cliente.indicepa);
    // Written after the copy so that ignoring agents really clears the document's own agent.
    w.ReplaceLong("CODAGE", agente);
    w.Commit();
}

void Scansione_differite::scriviCliente()
{
    Tabella &w = *lavoro.clisel;
    // An empty address counts as an error just like a malformed one.
    const bool errema = cliente.email.isEmpty() || !Controllo_email(cliente.email);
    const bool errpec = cliente.pec.isEmpty() || !Controllo_email(cliente.pec);
    w.AppendBlank();
    w.ReplaceLong("MMCC", cliente.mmcc);
    w.ReplaceLong("SSSS", cliente.ssss);
    w.ReplaceString("RAG_SOC", cliente.nome);
    w.ReplaceString("EMAIL_1", cliente.email);
    w.ReplaceString("CORTESE", cliente.cortese);
    w.ReplaceString("EMAIL_PEC", cliente.pec);
    w.ReplaceLong("PUNTACLI", cliente.record);
    w.ReplaceLogical("ERREMA", errema);
    w.ReplaceLogical("ERRPEC", errpec);
    // A row is preselected when either address has a problem; a customer with both in order starts
    // unselected.
    w.ReplaceLogical("SELEZIONA", errema || errpec);
    w.Commit();
    cliente_scritto = true;
}

bool Scansione_differite::controllaEdi()
{
    // Set before any reading, so that every way out below counts as done and the questions are not
    // repeated for the next document.
    edi.controllato = true;
    // Section name in eight digits: customer 12-34 is "00120034".
    const QString sezione = Numero_con_zeri(cliente.mmcc, 4) + Numero_con_zeri(cliente.ssss, 4);
    const IniFile ini(s.file_edi.toStdString());
    // A missing section or entry reads as 0, so a customer not in the file has EDI off and is
    // asked nothing.
    edi.attivo = ini.readInteger(sezione, QStringLiteral("ATTIVO"), 0) == 1;
    if (!edi.attivo)
        return true;
    auto leggi = [&](const char *chiave, int larghezza) {
        return ini.readString(sezione, QString::fromLatin1(chiave)).leftJustified(larghezza, u' ');
    };
    edi.fid = leggi("CODFORN", 3);
    edi.fti = leggi("QCODFORN", 3);
    edi.cid = leggi("ID-EDIDEST-1", 4);
    edi.cti = leggi("ID-EDIDEST-2", 4);
    edi.intestatario = leggi("CODFATT", 3);
    edi.iti = leggi("QCODFATT", 3);
    const Tabella &c = *s.clienti;
    // Each gap asks: Yes abandons the run, No leaves EDI off for the customer.
    bool abbandona = false;
    // After a Yes the remaining gaps ask nothing more. After a No the checks go on, so each
    // further gap asks again; in both cases EDI is off.
    auto manca = [&](const QString &testo) {
        if (abbandona)
            return;
        if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nCliente : ") + sezione + QStringLiteral(" - ") +
                                cliente.nome + QStringLiteral("\n\n") + testo +
                                QStringLiteral("\n\nNon sarà possibile generare il Documento EDI per il "
                                               "Cliente.\n\nSi vuole abbandonare la Fatturazione ?"),
                            titoloDifferite, 292) == Si)
            abbandona = true;
        edi.attivo = false;
    };
    bool anagrafica = true;
    for (const char *campo : {"RAG_SOC", "INDIRIZZO", "LOCALITA", "PROVINCIA", "CAP", "COD_PARTIV"})
        anagrafica = anagrafica && !c.GetTrimString(campo).isEmpty();
    if (!anagrafica)
        manca(QStringLiteral("Cliente senza le specifiche per il riferimento EDI.\n\n - ragione sociale\n - "
                             "indirizzo\n - località\n - cap e provincia\n - Partita IVA"));
    const QString tipo_dest = edi.cti.trimmed();
    if (edi.cid.trimmed().isEmpty() || (tipo_dest != u"ZZ" && tipo_dest != u"VA" && tipo_dest != u"EN"))
        manca(QStringLiteral("Identificativo EDI Destinatario o Tipo (BGM) non specificato."));
    // An identifier given in the file needs a valid qualifier. Without one the customer's VAT
    // number is used with qualifier "VA", and only a blank VAT number is then a gap.
    if (!edi.intestatario.trimmed().isEmpty()) {
        if (!Qualificatore_edi_differite(edi.iti))
            manca(QStringLiteral("Tipo Identificativo EDI Intestatario Documento (NAI) non specificato."));
    } else {
        edi.intestatario = c.GetTrimString("COD_PARTIV");
        edi.iti = QStringLiteral("VA ");
        if (edi.intestatario.isEmpty())
            manca(QStringLiteral("Tipo Identificativo EDI Intestatario Documento (NAI).\n\nIl Cliente è senza "
                                 "Partita IVA."));
    }
    // The same rule for the supplier, falling back on the VAT number of the company that issues
    // the invoices.
    if (!edi.fid.trimmed().isEmpty()) {
        if (!Qualificatore_edi_differite(edi.fti))
            manca(QStringLiteral("Tipo Identificativo EDI Fornitore (NAS) non specificato."));
    } else {
        edi.fid = s.partita_iva_ditta.trimmed();
        edi.fti = QStringLiteral("VA ");
        if (edi.fid.isEmpty())
            manca(QStringLiteral("Tipo Identificativo EDI Fornitore (NAS).\n\nLa Ditta/Fornitore è senza Partita "
                                 "IVA."));
    }
    // The flag tells the callers, which get the same false as for a refused document, to stop the
    // whole run.
    if (abbandona) {
        s.abbandonata = true;
        return false;
    }
    return true;
}

// Returns true only when documents were accepted and numbered. A false with s.abbandonata set
// means the user stopped; without it, nothing was found and the message has been shown.
bool Scansione_differite::esegui()
{
    Tabella &c = *s.clienti;
    Tabella &b = *s.bolle;
    Operazione_lunga op(s.avanzamento, titoloDifferite);
    op.domanda(QStringLiteral("Si vuole abbandonare ?"));
    c.Refresh();
    // The customer index must match the way the range is given, because the scan stops at the
    // first customer beyond its end.
    c.SetOrder(s.per_nome ? 2 : 1);
    b.SetOrder(3);
    // Soft seek lets the scan start at the next customer when the first of the range does not
    // exist. It is turned off at once so that later searches on this table stay exact.
    c.SetSoftSeek(true);
    c.Seek(s.per_nome ? s.da_nome.toUpper().leftJustified(30, u' ')
                      : Numero_con_spazi(s.da_mmcc, 4) + Numero_con_spazi(s.da_ssss, 4));
    c.SetSoftSeek(false);
    // With a fixed customer the range still chooses whose documents are read, but they are all
    // invoiced to that one.
    const bool fisso = s.fisso.record > 0;
    for (; !c.Eof() && !oltreLaFine(); c.Skip()) {
        op.mostra(QStringLiteral(" Cliente ") + QString::number(c.GetInteger("MMCC")) + u'-' +
                      QString::number(c.GetInteger("SSSS")) + u' ' + c.GetTrimString("RAG_SOC"),
                  0);
        if (op.abbandonato()) {
            s.abbandonata = true;
            return false;
        }
        if (primaDellInizio() || !clienteNelFiltro())
            continue;
        // Kept because the customer check below may move the table, and the loop's Skip must start
        // from this record.
        const uint32_t record_scansione = c.RecNo();
        // Codes of the scanned customer, used to find its documents; those in cliente may belong
        // to the fixed one.
        const int mmcc = c.GetInteger("MMCC"), ssss = c.GetInteger("SSSS");
        if (fisso) {
            const Selezione_differite::Cliente_fisso &f = s.fisso;
            // Built again for each scanned customer with the same values. The label has the shape
            // Etichetta_cliente_differite gives, so the documents of different customers can share
            // a key.
            cliente = {.record = f.record,
                       .mmcc = f.mmcc,
                       .ssss = f.ssss,
                       .etichetta = f.caption + u' ' + Numero_con_zeri(f.mmcc, 4) + u'-' + Numero_con_zeri(f.ssss, 4),
                       .nome = f.nome,
                       .email = f.email,
                       .cortese = f.cortese,
                       .codiso = f.codiso.isEmpty() ? QStringLiteral("IT") : f.codiso,
                       .indicepa = f.indicepa,
                       .pec = f.pec,
                       .raggruppamento = f.raggruppamento};
        } else {
            cliente = {.record = record_scansione,
                       .mmcc = mmcc,
                       .ssss = ssss,
                       .etichetta = Etichetta_cliente_differite(c),
                       .nome = Nome_cliente_differite(c),
                       .email = c.GetTrimString("EMAILFT"),
                       .cortese = c.GetString("CORTESEFT"),
                       .codiso = c.GetTrimString("CODISO").toUpper(),
                       .indicepa = c.GetTrimString("INDICEPA"),
                       .pec = c.GetTrimString("EMAILPEC"),
                       .raggruppamento = c.GetInteger("RAGG_BOLLE")};
            if (cliente.codiso.isEmpty())
                cliente.codiso = QStringLiteral("IT");
            cliente_scritto = false;
        }
        // Runs after a blank country has become IT, so a customer with no country gets the zeros.
        if (cliente.indicepa.isEmpty())
            cliente.indicepa = cliente.codiso == u"IT" ? QStringLiteral("0000000") : QStringLiteral("XXXXXXX");

        // A new customer starts with its EDI section not yet read.
        edi = {};
        // A fixed customer starts as already checked, so the electronic invoice check is skipped
        // here for it.
        bool controllato = fisso, escluso = false;
        b.Refresh();
        // State and codes form the start of the key: customer 12-34 is searched as "E  12  34". No
        // match means nothing to invoice for this customer.
        if (!b.Seek(QStringLiteral("E") + Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)))
            continue;
        for (; !b.Eof() && b.GetTrimString("STATO").toUpper() == u"E" && b.GetInteger("MMCC") == mmcc &&
               b.GetInteger("SSSS") == ssss;
             b.Skip()) {
            if (escluso || !ddtNelFiltro())
                continue;
            // Done at the first document that passes the filter, so a customer with nothing to
            // invoice in this run is neither checked nor listed among the excluded.
            if (!controllato) {
                controllato = true;
                const uint32_t ddt = b.RecNo();
                const QString motivo = Controllo_dati_fattura_elettronica(
                    {.clienti = &c,
                     .record_cliente = record_scansione,
                     .periodo = s.fattura_elettronica,
                     // Silent: a run over many customers asks nothing per
                     // customer; the ones left out, with the reason, end in
                     // the run's one summary.
                     .silenzioso = true,
                     .chiusura = QStringLiteral("Per il Cliente non verranno generate Fatture Differite."),
                     .tipo_documento = QString()});
                escluso = !motivo.isEmpty();
                // Puts both tables back where they stood, since the check works on the same
                // customer table and the loops go on from these records.
                c.Go(record_scansione);
                b.Go(ddt);
                // Listed once with its reason; escluso then makes the loop pass over the
                // customer's remaining documents.
                if (escluso) {
                    s.esclusi.push_back({cliente.etichetta, motivo});
                    continue;
                }
            }
            QString descpag, nominativo;
            uint32_t alt = 0, destinazione = 0;
            if (!controllaTestata(descpag, nominativo, alt, destinazione)) {
                // Abandoning ends the whole run, a refused header only this document.
                if (s.abbandonata)
                    return false;
                continue;
            }
            Ddt_in_esame d{.numero = int(b.GetLong("NUMERO")),
                           .data = b.GetDate("DATA"),
                           .eseiva = b.GetTrimString("ESEIVA").toUpper()};
            if (!controllaRighe(d))
                continue;
            scriviDdt(d, descpag, nominativo, alt, destinazione);
            // Reached after an accepted document, so a customer whose documents are all refused
            // gets no row.
            if (!cliente_scritto)
                scriviCliente();
            ++s.accettati;
        }
    }
    // If customers were excluded, their reasons are shown with the message, as they may explain
    // why nothing was found.
    if (s.accettati == 0) {
        const QString nessuno = QStringLiteral("DDT da fatturare inesistenti con le selezioni impostate.");
        if (s.esclusi.empty())
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + nessuno);
        else
            Mostra_informazioni(QStringLiteral(" Fatturazione Differita"),
                                QStringList{nessuno, QString()} + Riepilogo_differite({}, {}, s.esclusi));
        return false;
    }
    op.mostra(QStringLiteral(" Verifica DDT in corso. Attendere ..."), 0);
    // Has to wait for the end of the scan: numbering follows the key order, and a later document
    // may belong to an earlier key. It also marks the customer rows, which must exist by then.
    Numera_fatture_differite(*lavoro.bolftr, *lavoro.clifat, *lavoro.clisel);
    return true;
}

} // namespace

// The codes after the name keep apart two customers with the same name: "ROSSI SRL 0012-0034". The
// label opens the grouping key, so changing its form changes how documents are grouped.
QString Etichetta_cliente_differite(const Tabella &clienti)
{
    return senzaSpaziFinaliDifferite(clienti.GetString("RAG_SOC")) + u' ' +
           Numero_con_zeri(clienti.GetInteger("MMCC"), 4) + u'-' + Numero_con_zeri(clienti.GetInteger("SSSS"), 4);
}

QString Nome_cliente_differite(const Tabella &clienti)
{
    return (clienti.GetTrimString("RAG_SOC") + senzaSpaziIniziali(clienti.GetString("DE_AGG1")) +
            senzaSpaziIniziali(clienti.GetString("DE_AGG2")))
        .left(90);
}

bool Seleziona_ddt_differite(Selezione_differite &s)
{
    // The two results are reset here so that a selection can be run again; esclusi is left as the
    // caller passed it and grows during the scan.
    s.accettati = 0;
    s.abbandonata = false;
    Scansione_differite scansione(s);
    return scansione.esegui();
}

// Serves both a finished run and one that found nothing, where the invoice list is empty and only
// the excluded customers appear. With both lists empty it returns no lines.
QStringList Riepilogo_differite(const std::vector<int> &fatture, const QDate &data,
                                const std::vector<Selezione_differite::Cliente_escluso> &esclusi)
{
    QStringList righe;
    if (!fatture.empty()) {
        // Takes the lowest and highest number, so the list need not be sorted: 14, 12 and 13 give
        // "3 (dal N° 12 al N° 14". The iterators are valid because the list is not empty here.
        const auto [primo, ultimo] = std::minmax_element(fatture.begin(), fatture.end());
        QString r = QStringLiteral("Fatture generate : ") + QString::number(fatture.size());
        r += fatture.size() == 1 ? QStringLiteral(" (N° ") + QString::number(*primo)
                                 : QStringLiteral(" (dal N° ") + QString::number(*primo) + QStringLiteral(" al N° ") +
                                       QString::number(*ultimo);
        if (data.isValid())
            r += QStringLiteral(" del ") + data.toString(QStringLiteral("dd.MM.yyyy"));
        // The bracket is closed here because the date before it is optional; the empty string adds
        // a blank line before the customers.
        righe << r + u')' << QString();
    }
    if (!esclusi.empty()) {
        righe << QStringLiteral("Clienti esclusi : ") + QString::number(esclusi.size());
        for (const Selezione_differite::Cliente_escluso &e : esclusi)
            righe << QStringLiteral("  ") + e.cliente + QStringLiteral(" - ") + e.motivo;
    } else if (!fatture.empty()) {
        righe << QStringLiteral("Nessun cliente escluso.");
    }
    return righe;
}

} // namespace vorn
