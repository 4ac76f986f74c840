/*
 * Prices the lines of a document from tables that the caller has already placed on an article, a
 * vehicle model or a miscellaneous code. The pricing methods copy that record into a Prezzo_riga,
 * pick price and discounts by precedence, and leave the result for the two writers to store on the
 * line buffer. All of them work on shared tables whose current record is part of the state, so
 * searches are followed by a return to the starting article. Line amounts take a separate path:
 * Parti_importo_riga splits one line into goods, charges and quantity, and Totali_correnti adds or
 * removes those parts.
 */
#include "lib/documenti/ordini_prezzi.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/senza_zeri.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"
#include "lib/liste/ricerche_documenti.h"
#include "platform/table/table_error.h"

#include <string>
#include <vector>

namespace vorn {

namespace {

// Fields read line after line, found once per open.
struct Campi_prezzo_riga
{
    FieldRef iva{"IVA"};
    FieldRef prezzo{"PREZZO"};
    FieldRef sconto1{"SCONTO1"};
    FieldRef sconto2{"SCONTO2"};
    FieldRef scontolist{"SCONTOLIST"};
};
const Campi_prezzo_riga campi_prezzo_riga;

} // namespace

// Leaves PROVV alone, so a caller that also needs the commission stored has to write it
// separately.
void Prezzo_sulla_riga(Tabella &b, const Prezzo_riga &p)
{
    b.ReplaceString(campi_prezzo_riga.iva, p.iva);
    b.ReplaceDouble(campi_prezzo_riga.prezzo, p.prezzo);
    b.ReplaceDouble(campi_prezzo_riga.sconto1, p.sconto1);
    b.ReplaceDouble(campi_prezzo_riga.sconto2, p.sconto2);
    b.ReplaceDouble(campi_prezzo_riga.scontolist, p.scontolist);
}

// Leaves IVA as it stands on the line: pricing again changes the money fields but not the VAT code
// already there.
void Prezzo_e_provvigione_riga(Tabella &b, const Prezzo_riga &p)
{
    b.ReplaceDouble("PREZZO", p.prezzo);
    b.ReplaceDouble("SCONTO1", p.sconto1);
    b.ReplaceDouble("SCONTO2", p.sconto2);
    b.ReplaceDouble("SCONTOLIST", p.scontolist);
    b.ReplaceDouble("PROVV", p.provv);
}

namespace {

// A field the table does not have reads as empty text, so tables with differing structures can be
// asked for it.
QString testoPrezzi(const Table &t, const char *campo)
{
    return t.FieldNum(campo) > 0 ? t.GetTrimString(campo) : QString();
}

// The numeric twin of testoPrezzi: a missing field counts as 0, which the commission rules treat
// as "not given".
double numeroPrezzi(const Table &t, const char *campo)
{
    return t.FieldNum(campo) > 0 ? t.GetDouble(campo) : 0.0;
}

// Back on record: read again only when the table moved. Go reads the
// shared count itself when the record lies past the one it knows.
void vai(Tabella &t, uint32_t record)
{
    if (record > 0 && !t.Eof() && t.RecNo() == record)
        return;
    // Record 0 means no position to return to, and the table stays where it is.
    if (record > 0)
        t.Go(record);
}

// Leaves the table on the record it tested, and callers rely on that to read its fields straight
// afterwards. Record 0 stands for "none" and does not move the table.
bool vivo(Tabella &t, uint32_t record)
{
    if (record == 0)
        return false;
    t.Go(record);
    return !t.Eof() && !t.IsDeleted();
}

// "@ZE 999.999.999,9999" without trailing zeros.
QString importo4(double v)
{
    return Senza_zeri_decimali(
        Formatta_picture(v, {.picture = QStringLiteral("@ZE 999.999.999,9999"), .decimali = 4}).trimmed());
}

// The customer's condition on the article: the seek reads it afresh, so
// the table is only put on its code order, not re-read first.
int condizioneVenditaPrezzi(const Contesto_prezzi &c, const QString &codice, Condizioni_lette &cv, Tabella &condvend)
{
    if (condvend.IsOpen() && condvend.IndexOrd() != 1)
        condvend.SetOrder(1);
    return Trova_condizioni_vendita(c.mmcc, c.ssss, codice, cv, &condvend, false);
}

QString um2(const QString &um)
{
    // Exactly two characters come out, so units compare with two-letter codes: "kg " gives "KG",
    // "m" gives "M " and "pezzo" gives "PE".
    return um.trimmed().toUpper().leftJustified(2, u' ', true);
}

} // namespace

// True means go on. The tests run left to right, so the question appears only for a live customer
// with no condition on the article and ARTSOLOCV equal to 1. CLIENTI must already be on the
// customer when cliente is true.
bool Prezzi_ordine::Domanda_condizioni(bool cliente, bool condizione, const QString &nome)
{
    return !cliente || condizione || Campo_intero(m_t.clienti, "ARTSOLOCV") != 1 ||
           Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\n") + nome +
                               QStringLiteral("\n\nIl prodotto non è presente nelle Condizioni di Vendita del Cliente."
                                              "\n\nSi vuole selezionare lo stesso ?"),
                           QStringLiteral(" Articolo "), 292) == Si;
}

// Both expressions have to be true for the article to be excluded, one evaluated on the article's
// record and the other on the customer's. If either is empty there is no rule and no question.
bool Prezzi_ordine::Domanda_esclusione(bool cliente, uint32_t rec, const QString &nome)
{
    const Contesto_prezzi &c = contesto;
    if (!cliente || c.cond_art.isEmpty() || c.cond_cli.isEmpty())
        return true;
    Tabella &a = m_t.articoli;
    // The expression is evaluated on the current record, so ARTICOLI has to be back on the article
    // first.
    vai(a, rec);
    bool escluso = false;
    try {
        escluso = a.EvalLogical(c.cond_art) && m_t.clienti.EvalLogical(c.cond_cli);
    } catch (const TableError &) {
        escluso = false; // a condition that does not compile excludes nothing
    }
    return !escluso || Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\n") + nome +
                                           QStringLiteral("\n\nIl prodotto non è commerciabile per il Cliente.\n\n"
                                                          "Si vuole selezionare lo stesso ?"),
                                       QStringLiteral(" Articolo "), 292) == Si;
}

// Asks the same two questions as Articolo without pricing anything. A refusal of the first skips
// the second, and the article's record is restored in either case.
bool Prezzi_ordine::Articolo_ammesso()
{
    Tabella &a = m_t.articoli;
    const uint32_t rec = a.RecNo();
    const bool cliente = vivo(m_t.clienti, contesto.record_cliente);
    const QString codice = a.GetTrimString("CODICE").toUpper();
    const QString nome = codice + QStringLiteral(" - ") + a.GetTrimString("DESC");
    Condizioni_lette cv;
    const bool condizione = condizioneVenditaPrezzi(contesto, codice, cv, m_t.condvend) > 0;
    const bool ammesso = Domanda_condizioni(cliente, condizione, nome) && Domanda_esclusione(cliente, rec, nome);
    vai(a, rec);
    return ammesso;
}

void Leggi_impostazioni_magazzino(Tabella &tab_mag)
{
    // Going to record 1 by number matches GoTop only without an index order or a filter. If record
    // 1 is deleted or absent, GoTop decides, and an Eof afterwards tells callers that there are no
    // settings.
    if (tab_mag.IndexOrd() == 0 && tab_mag.QueryText().isEmpty()) {
        tab_mag.Go(1);
        if (!tab_mag.Eof() && !tab_mag.IsDeleted())
            return;
    }
    tab_mag.GoTop();
}

// Runs in a fixed order: article data, borrowed price code, list values, questions, discounts,
// commission, price, VAT, surcharge, minimum price. A refusal returns false with r already partly
// filled (code, description, unit, VAT code), so the caller must not use r then.
bool Prezzi_ordine::Articolo(bool riprezza, Prezzo_riga &r)
{
    Tabelle_prezzi &t = m_t;
    const Contesto_prezzi &c = contesto;
    Tabella &a = t.articoli;
    // Kept because the searches below can move ARTICOLI; each vai(a, rec) brings it back.
    const uint32_t rec = a.RecNo();
    // The settings row, read afresh once for the line.
    Leggi_impostazioni_magazzino(t.tab_mag);
    const bool scorporo = !t.tab_mag.Eof() && Campo_maiuscolo(t.tab_mag, "SCORPORO") == u"S";
    const int listino_controllo = !t.tab_mag.Eof() ? Campo_intero(t.tab_mag, "CONORDLIS") : 0;
    // The caller's flag alone is not enough: CLIENTI must really stand on the expected record,
    // otherwise it is read again.
    const bool cliente =
        c.cliente_letto && c.record_cliente > 0 && !t.clienti.Eof() && t.clienti.RecNo() == c.record_cliente
            ? !t.clienti.IsDeleted()
            : vivo(t.clienti, c.record_cliente);
    // The agent's code doubles as the record number in AGENTI.
    const bool agente = c.codice_agente > 0 && vivo(t.agenti, uint32_t(c.codice_agente));

    r.recart = rec;
    r.codice = a.GetTrimString("CODICE").toUpper();
    r.descrizione = a.GetTrimString("DESC");
    r.gruppo = a.GetTrimString("GRUPPO").toUpper();
    r.um = um2(a.GetString("UNITA_MISU"));
    r.nlotto = a.GetTrimString("NLOTTO");
    r.ubicazione = a.GetTrimString("UBICAZIONE");
    r.statusa = a.GetTrimString("STATUSA");
    r.iva = a.GetTrimString("ALIQUOTA").toUpper();
    if (c.usati_esclusi && !t.tab_mag.Eof() &&
        (r.iva == Campo_maiuscolo(t.tab_mag, "ESESCAUSA") || r.iva == Campo_maiuscolo(t.tab_mag, "ESECARUSA")))
        r.iva.clear();
    // Type, class, commission and own discounts are read before the search for CODICESTAM, which
    // would otherwise leave them coming from the other article.
    const QString tipo_prod = a.GetTrimString("TIPO_PROD");
    const QString classe = a.GetTrimString("CLASCONTI");
    const double provvi_age = a.GetDouble("PROVVI_AGE");
    const double art_s1 = a.GetDouble("SCONTO_1"), art_s2 = a.GetDouble("SCONTO_2");

    // The price code: the article whose prices this one borrows.
    QString codice_prezzo = r.codice;
    r.descsta.clear();
    const QString stam = a.GetTrimString("CODICESTAM").toUpper();
    // If the other article is not found, the line keeps its own code for prices and descsta stays
    // empty.
    if (!stam.isEmpty() && Trova_articolo(stam, a) > 0) {
        codice_prezzo = stam;
        r.descsta = a.GetTrimString("DESC");
    }
    vai(a, rec);

    // An out-of-range list falls back to list 1: both 0 and 31 give 1.
    const int L = c.listino >= 1 && c.listino <= 30 ? c.listino : 1;
    const auto valore = [&](int listino, const QString &codice, int tipo) {
        Parametri_valore_listino v{.listino = listino, .codice = codice, .tipo = tipo, .riga_corrente = true};
        Valore_listino_articolo(&a, &t.listini, v);
        return v.valore;
    };
    // Only the price comes from the borrowed code; the list commission and the band stay those of
    // the article itself.
    const double lp = valore(L, codice_prezzo, 1), lc = valore(L, r.codice, 3), banda = valore(L, r.codice, 5);
    vai(a, rec);

    Condizioni_lette cv;
    const bool condizione = condizioneVenditaPrezzi(c, r.codice, cv, t.condvend) > 0;
    r.cliart = condizione ? cv.codice_cliente : QString();
    const QString nome = r.codice + QStringLiteral(" - ") + r.descrizione;
    // Pricing again silences both questions, but the price-difference message below still appears.
    const bool domande = !riprezza && c.domande;
    if (domande && !Domanda_condizioni(cliente, condizione, nome))
        return false;
    // With the flag a negative price counts as given; without it both prices must be above 0.
    const bool prezzi_dati = c.differenza_prezzi_non_nulli ? cv.prezzo != 0 && lp != 0 : cv.prezzo > 0 && lp > 0;
    if (c.avviso_differenza && condizione && prezzi_dati && cv.prezzo != lp) {
        const auto importo = [&c](double v) {
            return c.differenza_quattro_decimali
                       ? Formatta_picture(v, {.picture = QStringLiteral("@ZE 999.999.999,9999"), .decimali = 4})
                             .trimmed()
                       : importo4(v);
        };
        const QString articolo = c.differenza_con_articolo
                                     ? QStringLiteral("ARTICOLO : ") + r.codice + QStringLiteral("\nDESCRIZIONE : ") +
                                           r.descrizione + QStringLiteral("\n\n")
                                     : QString();
        // The difference shown is condition minus list: a condition at 9.5 against a list price of
        // 10 gives -0.5. The message is information only and the pricing goes on.
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\n") + articolo + QStringLiteral("Differenza Prezzo tra Listino ") +
            QString::number(L) + QStringLiteral(" e Condizione di Vendita\n\nListino ") + QString::number(L) +
            QStringLiteral(" : ") + importo(lp) + QStringLiteral("\nCondizione di Vendita : ") + importo(cv.prezzo) +
            QStringLiteral("\n\ndifferenza rispetto al listino : ") + importo(cv.prezzo - lp));
    }
    if (domande && !Domanda_esclusione(cliente, rec, nome))
        return false;

    Condizioni_lette cg;
    const QString modo = c.modo_sconti_gruppo.trimmed().toUpper();
    const bool gruppo = Trova_condizioni_gruppo({.mmcc = c.mmcc,
                                                 .ssss = c.ssss,
                                                 .gruppo = r.gruppo,
                                                 .modo_sconto = modo,
                                                 .listino = L,
                                                 .tabella = &t.condgru},
                                                cg) > 0;
    Sconti_classe sconti{.classe = classe, .listino = L, .tab_cls = &t.tab_cls};
    const bool con_classe = Leggi_sconti_classe(sconti) > 0;

    // Discounts.
    r.scontolist = 0;
    // A condition of sale settles the discounts even when its own are 0; the group and the class
    // are then not consulted. The price and commission below differ, as a zero there passes on to
    // the next source.
    if (condizione) {
        r.sconto1 = cv.sconto1;
        r.sconto2 = cv.sconto2;
    } else if (gruppo && (modo == u"S" || (modo == u"L" && L <= 7))) {
        r.sconto1 = cg.sconto1;
        r.sconto2 = cg.sconto2;
    } else if (con_classe) {
        r.sconto1 = sconti.sconto1;
        r.sconto2 = sconti.sconto2;
        r.scontolist = sconti.sconto3;
    } else {
        r.sconto1 = art_s1;
        r.sconto2 = art_s2;
    }

    // Commission.
    r.provv = 0;
    // The limit lets 99.98 through, while 99.99 leaves the commission at 0.
    if (provvi_age <= 99.98) {
        // The band is cut to a whole number, so 3.7 counts as level 3.
        const int b = int(banda);
        bool destinazione = false;
        double prov_dest = 0;
        // The destination's record number is not trusted by itself: the customer keys and the
        // delivery address must match too. The address is compared without regard to case or outer
        // spaces.
        if (c.record_destinazione > 0 && vivo(t.clidesti, c.record_destinazione) &&
            t.clidesti.GetInteger("MMCC") == c.mmcc && t.clidesti.GetInteger("SSSS") == c.ssss &&
            testoPrezzi(t.clidesti, "INDIR_CONS").toUpper() == c.indirizzo_consegna.trimmed().toUpper()) {
            prov_dest = numeroPrezzi(t.clidesti, "PROV_AGENT");
            destinazione = prov_dest > 0;
        }
        if (condizione && cv.provvigione > 0) {
            r.provv = cv.provvigione;
        } else if (gruppo && cg.provvigione > 0) {
            r.provv = cg.provvigione;
        } else if (destinazione) {
            r.provv = prov_dest;
        } else if (b < 1 || !agente) {
            const QString fascia_agente = agente ? testoPrezzi(t.agenti, "FASCEPR") : QString();
            if (lc > 0)
                r.provv = lc;
            else if (provvi_age > 0)
                r.provv = provvi_age;
            else if (agente && !fascia_agente.isEmpty() && !c.sigla.trimmed().isEmpty())
                r.provv =
                    Provvigione_da_fasce(c.sigla.trimmed(), fascia_agente, tipo_prod,
                                         cliente ? numeroPrezzi(t.clienti, "SOLLECITO") : 0, &t.fasceor, &t.fascepr);
            else if (cliente && numeroPrezzi(t.clienti, "PROV_AGENT") > 0)
                r.provv = numeroPrezzi(t.clienti, "PROV_AGENT");
        } else if (b <= 20) { // AGENTI holds PROV01..PROV20 only
            // Level 7 reads PROV07. A level above 20 does not get here and leaves the commission
            // at 0.
            const std::string campo = "PROV" + Numero_con_zeri(b, 2).toStdString();
            r.provv = numeroPrezzi(t.agenti, campo.c_str());
        }
        // Applied to whichever source won, so a condition's 5 becomes 2.5 with "IND" and 0 with
        // "ANN".
        if (r.provv > 0 && c.sigla.trimmed() == u"IND")
            r.provv = r.provv / 2;
        else if (r.provv > 0 && c.sigla.trimmed() == u"ANN")
            r.provv = 0;
    }

    // Price.
    if (condizione && cv.prezzo != 0) {
        r.prezzo = cv.prezzo;
    } else if (gruppo && cg.prezzo != 0) {
        r.prezzo = cg.prezzo;
    } else {
        r.prezzo = lp;
        // The list discount needs all three sources absent: a group condition blocks it even when
        // its mode gave no discounts.
        if (!condizione && !gruppo && !con_classe)
            r.scontolist = valore(L, codice_prezzo, 2);
        // With a class, an article priced 0 on list 4 takes the price of list 1 instead.
        if (con_classe && lp == 0)
            r.prezzo = valore(1, codice_prezzo, 1);
    }
    vai(a, rec);
    // The caller's store of VAT codes is preferred, so that several engines can share what was
    // already looked up.
    Codici_iva_noti &noti = codici_iva ? *codici_iva : m_iva;
    // Works on the chosen price whatever its source, and with the article's own VAT code, hence
    // before Codice_iva_riga brings in the customer's code and split payment. At a rate of 22, a
    // price of 122 becomes 100.
    if (scorporo && noti.Trova(t.tab_iva, r.iva)) {
        const double aliquota = t.tab_iva.GetDouble("ALIQUOTA");
        if (aliquota > 0)
            r.prezzo = Scorporo_iva(4, r.prezzo, aliquota, 0.000049);
    }
    Codice_iva_riga(t.tab_iva, c.split_payment, c.iva_cliente, r.iva, &noti);
    // Raises the price after VAT has been taken out: 100 with a surcharge of 3 becomes 103.
    if (c.maggiorazione_pagamento > 0)
        r.prezzo = Applica_percentuali(QStringLiteral("+"), 2, r.prezzo, c.maggiorazione_pagamento, 0, 0);
    // Comes last because it judges the final price together with the discounts and commission. A
    // failed check sets only the price to 0; the discounts and commission stay and Articolo still
    // returns true.
    if (c.prezzo_minimo && !Prezzo_contratto_listino(a, t.tab_mag,
                                                     {.listini = &t.listini,
                                                      .agenti = &t.agenti,
                                                      .fasceor = &t.fasceor,
                                                      .fascepr = &t.fascepr,
                                                      .clienti = &t.clienti,
                                                      .riga = {.tipo = QStringLiteral("A"),
                                                               .rec_articolo = int(rec),
                                                               .prezzo = r.prezzo,
                                                               .sconto1 = r.sconto1,
                                                               .sconto2 = r.sconto2,
                                                               .sconto3 = r.scontolist},
                                                      .sconto4 = r.provv,
                                                      .rec_agente = c.codice_agente,
                                                      .rec_cliente = int(c.record_cliente),
                                                      .listino_documento = L,
                                                      .fascia = c.sigla,
                                                      .listino_controllo = listino_controllo}))
        r.prezzo = 0;
    vai(a, rec);
    return true;
}

// Unlike Mezzo and Vario it does not reset r: description, unit and the other fields it does not
// set keep what the caller had in them.
void Prezzi_ordine::Acquisto(const Acquisto_articolo &k, Prezzo_riga &r)
{
    Tabelle_prezzi &t = m_t;
    Tabella &a = t.articoli;
    const uint32_t rec = a.RecNo();
    if (!k.impostazioni_lette)
        t.tab_mag.GoTop();
    r.recart = rec;
    r.codice = a.GetTrimString("CODICE").toUpper();
    r.iva = a.GetTrimString("ALIQUOTA").toUpper();
    // The used-goods codes are dropped here whatever contesto.usati_esclusi says.
    if (!t.tab_mag.Eof() &&
        (r.iva == Campo_maiuscolo(t.tab_mag, "ESESCAUSA") || r.iva == Campo_maiuscolo(t.tab_mag, "ESECARUSA")))
        r.iva.clear();
    // Cleared up front, since each branch below sets only the values its source provides.
    r.prezzo = r.sconto1 = r.sconto2 = r.scontolist = 0;
    r.provv = 0;
    const double costo_ultimo = a.GetDouble("COSTO_ULT");

    Costi_fornitore f;
    // FORNALT is searched only when supplier costs are wanted, and a row with both costs at 0
    // counts as not found.
    const bool alternativo = k.costo_da_fornitore &&
                             Trova_fornitore_alternativo(r.codice, k.mmcc, k.ssss, f, k.fornalt) > 0 &&
                             (f.costo != 0 || f.costo_lordo != 0);
    // The class's purchase discounts above 0, in their order; none: no class.
    std::vector<double> acquisto;
    // Keeps all six discounts in their places, zeros included, while acquisto holds only the
    // positive ones closed up.
    double sconti[6] = {};
    Sconti_classe classe{.classe = a.GetTrimString("CLASCONTI"), .listino = 1, .tab_cls = &t.tab_cls};
    if (Leggi_sconti_classe(classe) > 0)
        for (int i = 0; i < 6; ++i) {
            const std::string campo = "SCONTOA_" + std::to_string(i + 1);
            sconti[i] = numeroPrezzi(t.tab_cls, campo.c_str());
            if (sconti[i] > 0)
                acquisto.push_back(sconti[i]);
        }
    // A class without any positive purchase discount is passed over, and the supplier's or last
    // cost is used.
    if (!acquisto.empty()) {
        Parametri_valore_listino v{.listino = 1, .codice = r.codice, .tipo = 1};
        Valore_listino_articolo(&a, &t.listini, v);
        r.prezzo = Prezzo_scorporato(t.tab_iva, t.tab_mag, r.iva, v.valore, false);
        // The line has room for three discounts, so four or more are merged into one in sconto1.
        // Up to three are packed without gaps: 10, 0, 5 gives sconto1 10, sconto2 5 and scontolist
        // 0.
        if (acquisto.size() > 3) {
            r.sconto1 = Sconto_equivalente(sconti[0], sconti[1], sconti[2], sconti[3], sconti[4], sconti[5]);
        } else {
            acquisto.resize(3, 0.0);
            r.sconto1 = acquisto[0];
            r.sconto2 = acquisto[1];
            r.scontolist = acquisto[2];
        }
    } else if (alternativo) {
        r.prezzo = f.costo;
        // The supplier's discounts belong to the gross cost, so they come along only with it; the
        // other cost goes on the line without discounts.
        if (f.costo_lordo > 0) {
            r.prezzo = f.costo_lordo;
            r.sconto1 = f.sconto1;
            r.sconto2 = f.sconto2;
            r.scontolist = f.sconto3;
        }
    } else {
        r.prezzo = costo_ultimo;
    }
    vai(a, rec);
}

// Starts from an empty r, so the commission, the third discount and the amount stay at 0.
void Prezzi_ordine::Mezzo(Prezzo_riga &r)
{
    Tabella &m = m_t.mezzi;
    m_t.tab_mag.GoTop();
    r = {};
    r.recart = m.RecNo();
    r.codice = m.GetTrimString("CODICE").toUpper();
    r.descrizione = m.GetTrimString("DESC");
    r.gruppo = m.GetTrimString("GRUPPO").toUpper();
    r.um = um2(m.GetString("UNITA_MISU"));
    r.sconto1 = m.GetDouble("SCONTO_1");
    r.sconto2 = m.GetDouble("SCONTO_2");
    const QString aliquota = m.GetTrimString("ALIQUOTA").toUpper();
    r.prezzo = m.GetDouble("PREZZO");
    // Prezzo_scorporato is applied only when PREZZOLOR is not above 0; otherwise PREZZO is taken
    // as it stands.
    if (m.GetDouble("PREZZOLOR") <= 0)
        r.prezzo = Prezzo_scorporato(m_t.tab_iva, m_t.tab_mag, aliquota, r.prezzo, false);
    // Set after the price on purpose of order: the price step uses the model's own rate code, even
    // when the line then takes the used-goods code.
    r.iva = contesto.causale_usato && !m_t.tab_mag.Eof() ? Campo_maiuscolo(m_t.tab_mag, "ESESCAUSA") : aliquota;
    Codice_iva_riga(m_t.tab_iva, contesto.split_payment, contesto.iva_cliente, r.iva);
}

// Fills either importo or prezzo with its discounts, never both, because r is emptied first.
void Prezzi_ordine::Vario(Prezzo_riga &r)
{
    Tabella &v = m_t.artvar;
    m_t.tab_mag.GoTop();
    r = {};
    r.recart = v.RecNo();
    r.codice = v.GetTrimString("CODICE").toUpper();
    r.descrizione = v.GetTrimString("DESC");
    r.um = um2(v.GetString("UNITA_MISU"));
    r.iva = v.GetTrimString("ALIQUOTA").toUpper();
    if (contesto.usati_esclusi && !m_t.tab_mag.Eof() &&
        (r.iva == Campo_maiuscolo(m_t.tab_mag, "ESESCAUSA") || r.iva == Campo_maiuscolo(m_t.tab_mag, "ESECARUSA")))
        r.iva.clear();
    r.tipocodice = v.GetInteger("TIPOCODICE");
    r.tipoinp = v.GetInteger("TIPOINP");
    // Has to precede Codice_iva_riga, so that the price is worked out with the code's own VAT.
    const double prezzo = Prezzo_scorporato(m_t.tab_iva, m_t.tab_mag, r.iva, v.GetDouble("PREZZO"), false);
    Codice_iva_riga(m_t.tab_iva, contesto.split_payment, contesto.iva_cliente, r.iva);
    if (r.tipocodice != 0 && r.tipoinp != 0)
        r.um.clear();
    // The pair 1 and 1 marks an amount-only code, and Parti_importo_riga tests the same pair to
    // read importo. With 1 and 2 the line has a price and discounts but no unit.
    if (r.tipocodice == 1 && r.tipoinp == 1) {
        r.importo = prezzo;
    } else {
        r.prezzo = prezzo;
        r.sconto1 = v.GetDouble("SCONTO1");
        r.sconto2 = v.GetDouble("SCONTO2");
        r.scontolist = v.GetDouble("SCONTO3");
    }
}

// Sorts a line into one of three kinds, tested in order: free goods or warranty, amount-only, and
// calculated. The first match wins, so a warranty line is never treated as amount-only.
Parti_riga Parti_importo_riga(const Dati_importo_riga &d)
{
    Parti_riga p;
    const QString speciale = Codice_riga_speciale(d.articolo);
    const QString um = um2(d.um);
    const QString tipo = d.tipo.trimmed().toUpper();
    auto importo = [&] {
        return Importo_riga({.articolo = d.articolo,
                             .quantita = d.qta,
                             .prezzo = d.prezzo,
                             .sconto1 = d.sconto1,
                             .sconto2 = d.sconto2,
                             .sconto3 = d.scontolist});
    };
    // The amount is worked out for the line itself, but goods and charges stay 0, so only the
    // quantity reaches the totals.
    if (d.garanzia || um == u"SM" || um == u"OM" || um == u"IM") {
        p.importo = importo();
        p.quantita = d.qta;
        return p;
    }
    // The typed amount counts wholly as charges, with no quantity.
    if (speciale == u".1" || speciale == u".3" || speciale == u".5" || (d.tipocodice == 1 && d.tipoinp == 1)) {
        p.importo = d.importo;
        p.spese = d.importo;
        return p;
    }
    p.calcolato = true;
    p.importo = importo();
    // A calculated amount goes to one side only. Type "A" with quantity 3 at 10 and no discounts
    // gives goods 30 and quantity 3; type "V" with tipocodice 1, quantity 2 at 5, gives charges 10
    // and quantity 0.
    if (tipo == u"V" && d.recart > 0 && d.tipocodice == 1)
        p.spese = p.importo;
    else
        p.merce = p.importo;
    if (tipo == u"A" || speciale == u".2")
        p.quantita = d.qta;
    return p;
}

// Taking a line away needs the same parts that were added, so they must be computed from the
// line's values before it changes. Any sign other than '-' adds.
void Totali_correnti::Applica(char segno, const Parti_riga &p)
{
    const double s = segno == '-' ? -1.0 : 1.0;
    // Goods are skipped when there are charges, which relies on a line carrying only one of the
    // two. Rounding at each step keeps both totals at two decimals; the quantity is not rounded.
    if (p.spese != 0)
        spese = Arrotonda(2, spese + s * p.spese);
    else
        merce = Arrotonda(2, merce + s * p.merce);
    quantita += s * p.quantita;
}

} // namespace vorn
