/*
 * Works out prices, discounts, commissions and costs of an article, and judges whether the net
 * price of a document line may stand. Values of price lists sit in numbered fields, in ARTICOLI
 * for lists 1 to 7 and in the listini table for 8 to 30, so field names are composed at run time.
 * Valore_listino_articolo reads one such value and serves both the price search and the cost
 * calculation. The two line checks reduce the line to a net price, compare it with a floor and ask
 * for the administrator password when it falls below. The price searches put their tables back
 * through Posizione, while the cost calculation and the line checks leave articoli on the line's
 * article.
 */
#include "lib/documenti/base/prezzi.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/ricerche.h"

#include <cstdio>
#include <memory>

namespace vorn {

namespace {

std::string nomeCampo(const char *radice, int n, bool due_cifre = false)
{
    // "PREZZO_" with 8 gives PREZZO_8; with due_cifre, "PROV" with 3 gives PROV03. The buffer
    // holds 23 characters, enough for the prefixes used here.
    char buf[24];
    std::snprintf(buf, sizeof buf, due_cifre ? "%s%02d" : "%s%d", radice, n);
    return buf;
}

const char *radice(int tipo)
{
    // Type 1 and any type not listed read the price. Type 6 asks for a record number and is
    // handled by the caller before it gets here.
    switch (tipo) {
    case 2:
        return "SCONTOL_";
    case 3:
        return "PROV_";
    case 4:
        return "RICARICO";
    case 5:
        return "FASCIA";
    default:
        return "PREZZO_";
    }
}

QString pad(const QString &s, int n)
{
    // Builds a fixed-width key: "ab" on 3 becomes "AB" and one blank. A longer text is cut, so a
    // caller that needs the exact code also compares the field after the seek.
    return s.trimmed().toUpper().leftJustified(n, u' ', true);
}

// Remembers record and order of a table and puts them back.
class Posizione
{
public:
    // A null or closed table is stored as null, which turns the destructor into a no-op.
    explicit Posizione(Tabella *t) : m_t(t && t->IsOpen() ? t : nullptr)
    {
        if (m_t) {
            m_ordine = m_t->IndexOrd();
            // 0 marks a table that was at its end; then the order alone is restored.
            m_rec = m_t->Eof() ? 0 : m_t->RecNo();
        }
    }
    ~Posizione()
    {
        if (!m_t)
            return;
        // Order first, then record, so that the table ends on the right record within the restored
        // order.
        m_t->SetOrder(m_ordine);
        if (m_rec)
            m_t->Go(m_rec);
    }
    // A copy would move the table back a second time, at a moment nobody chose.
    Posizione(const Posizione &) = delete;
    Posizione &operator=(const Posizione &) = delete;

private:
    Tabella *m_t;
    int m_ordine = 0;
    uint32_t m_rec = 0;
};

// Table given or opened here through the catalogue.
Tabella *aperta(Tabella *data, std::unique_ptr<Tabella> &propria, const char *nome)
{
    if (data && data->IsOpen())
        return data;
    // The caller's unique_ptr owns the table opened here, so the returned pointer must not outlive
    // it. A table passed in open stays the property of whoever passed it.
    propria = std::make_unique<Tabella>(QString::fromLatin1(nome));
    Tabella catalogo(QStringLiteral("TABM2"));
    return Apri_archivi(false, {propria.get()}, {}, catalogo, true) ? propria.get() : nullptr;
}

// FASCEOR row of the band code: its column 1..10, or 0.
int colonnaFascia(Tabella &fasceor, const QString &fascia)
{
    const QString sigla = pad(fascia, 3);
    // The rows are read one after another in order 0. The first one with the code decides: if its
    // column is outside 1 to 10 the result is 0, even if a later row repeats the code.
    fasceor.SetOrder(0);
    for (fasceor.GoTop(); !fasceor.Eof(); fasceor.Skip(1))
        if (fasceor.GetString("SIGLA_FS").toUpper() == sigla) {
            const int k = fasceor.GetInteger("N_ACCUMULO");
            return k >= 1 && k <= 10 ? k : 0;
        }
    return 0;
}

QString importo(double v)
{
    return Formatta_picture(v, {.picture = QStringLiteral("@E 999.999.999.999,99"), .decimali = 2});
}

} // namespace

Prezzo_riga_scontato Prezzo_della_riga(const Table &riga)
{
    return {.tipo = riga.GetTrimString("TIPO").toUpper(),
            .rec_articolo = riga.GetInteger("RECART"),
            .prezzo = riga.GetDouble("PREZZO"),
            .sconto1 = riga.GetDouble("SCONTO1"),
            .sconto2 = riga.GetDouble("SCONTO2"),
            .sconto3 = riga.GetDouble("SCONTOLIST")};
}

void Valore_listino_articolo(Tabella *articoli, Tabella *listini, Parametri_valore_listino &p)
{
    const int listino = p.listino, tipo = p.tipo;
    double &valore = p.valore;
    valore = 0;
    const QString c = p.codice.trimmed().toUpper();
    // List 7 is still read from the article's record, list 8 from the listini table. A missing or
    // closed table leaves the value at 0.
    Tabella *t = listino > 7 ? listini : articoli;
    if (c.isEmpty() || listino < 1 || listino > 30 || !t || !t->IsOpen())
        return;
    // With riga_corrente and articoli already on the article, the value is read in place, with no
    // refresh, seek or change of position. This can happen for lists 1 to 7 only, since t must be
    // articoli.
    if (p.riga_corrente && t == articoli && !t->Eof() && !t->IsDeleted() && t->GetTrimString("CODICE").toUpper() == c) {
        valore = tipo == 6 ? double(t->RecNo()) : t->GetDouble(nomeCampo(radice(tipo), listino));
        // The band is used as a whole number, so decimals are dropped.
        if (tipo == 5)
            valore = int(valore);
        return;
    }
    // Puts order and record back on return, so a caller reading the same table does not see it
    // move.
    Posizione pos(t);
    // Without rileggi the seek runs in the table's present order, which must then already be the
    // one by code.
    if (p.rileggi) {
        t->Refresh();
        t->SetOrder(1);
    }
    // The key is cut to 20 characters, so the comparison rejects a longer code that matched on its
    // beginning alone.
    if (t->Seek(pad(c, 20)) && t->GetTrimString("CODICE").toUpper() == c) {
        if (tipo == 6)
            valore = t->RecNo();
        else
            valore = t->GetDouble(nomeCampo(radice(tipo), listino));
        if (tipo == 5)
            valore = int(valore);
    }
}

void Prezzo_sconti_articolo(Tabella &articoli, Tabella &listini, Tabella *tab_cls, Parametri_prezzo_sconti &p)
{
    double &prezzo = p.prezzo, &sconto1 = p.sconto1, &sconto2 = p.sconto2, &sconto_listino = p.sconto_listino;
    prezzo = sconto1 = sconto2 = sconto_listino = 0;
    int listino = p.listino;
    // A list number out of range falls back to list 1 instead of giving no price.
    if (listino < 1 || listino > 30)
        listino = 1;
    const QString c = p.codice.trimmed().toUpper();
    if (c.isEmpty() || !articoli.IsOpen())
        return;
    // Both tables are searched below; these restore them on every return from here on.
    Posizione pa(&articoli), pl(&listini);
    articoli.SetOrder(1);
    if (!articoli.Seek(pad(c, 20)) || articoli.GetTrimString("CODICE").toUpper() != c)
        return;
    // Copied before articoli is handed to further searches, so they remain those of the article
    // asked for even if the table moves.
    const QString classe = articoli.GetTrimString("CLASCONTI");
    const QString stampa = articoli.GetTrimString("CODICESTAM").toUpper();
    const double a1 = articoli.GetDouble("SCONTO_1"), a2 = articoli.GetDouble("SCONTO_2");
    // When CODICESTAM names an article that is found, price and list discount are read from that
    // article, while the class and the first two discounts stay with the original one.
    QString codice_prezzo = c;
    if (!stampa.isEmpty() && Trova_articolo(stampa, articoli) > 0)
        codice_prezzo = stampa;

    const auto valore = [&](int l, int tipo) {
        Parametri_valore_listino v{.listino = l, .codice = codice_prezzo, .tipo = tipo};
        Valore_listino_articolo(&articoli, &listini, v);
        return v.valore;
    };
    Sconti_classe sconti{.classe = classe, .listino = listino, .tab_cls = tab_cls};
    const bool con_classe = Leggi_sconti_classe(sconti) > 0;
    // Class discounts replace all three discounts and are not added to those of the article.
    if (con_classe) {
        sconto1 = sconti.sconto1;
        sconto2 = sconti.sconto2;
        sconto_listino = sconti.sconto3;
    } else {
        sconto1 = a1;
        sconto2 = a2;
        sconto_listino = valore(listino, 2);
    }
    prezzo = valore(listino, 1);
    // Only with a class does a list without a price borrow that of list 1: with list 4 at 0 and
    // list 1 at 100, the price is 100. Without a class it stays 0.
    if (con_classe && prezzo == 0)
        prezzo = valore(1, 1);
}

double Provvigione_da_fasce(const QString &fascia, const QString &fascia_agente, const QString &tipo_prodotto,
                            double riduzione, Tabella *fasceor, Tabella *fascepr)
{
    const QString f = fascia.trimmed().toUpper(), fa = fascia_agente.trimmed().toUpper(),
                  tp = tipo_prodotto.trimmed().toUpper();
    // All three codes are needed to reach a cell of the commission table, so a blank one gives 0.
    if (f.isEmpty() || fa.isEmpty() || tp.isEmpty())
        return 0;
    std::unique_ptr<Tabella> o, p;
    Tabella *or_ = aperta(fasceor, o, "FASCEOR");
    Tabella *pr = or_ ? aperta(fascepr, p, "FASCEPR") : nullptr;
    if (!or_ || !pr)
        return 0;
    const int k = colonnaFascia(*or_, f);
    if (k == 0)
        return 0;
    pr->SetOrder(1);
    // The key joins 3 characters of the agent's band and 5 of the product type. Both fields are
    // compared again, as either code may have been cut to fit.
    if (!pr->Seek(pad(fa, 3) + pad(tp, 5)) || pr->GetTrimString("FASCIAAG").toUpper() != fa ||
        pr->GetTrimString("TIPOPROD").toUpper() != tp)
        return 0;
    // The band's column picks the field: column 4 reads PROVVI_4. A commission of 5 with a
    // reduction of 2 gives 3, and with a reduction of 6 gives 0.
    double provvigione = pr->GetDouble(nomeCampo("PROVVI_", k));
    if (riduzione > 0)
        provvigione -= riduzione;
    return provvigione > 0 ? provvigione : 0.0;
}

double Costo_articolo(Tabella &articoli, Tabella &tab_iva, Tabella &tab_mag, const Parametri_costo_articolo &p)
{
    const int rec_articolo = p.rec_articolo, tipo_costo = p.tipo_costo;
    Tabella *tab_cls = p.tab_cls, *mezzi = p.mezzi, *mezzitel = p.mezzitel;
    const QString k = p.tipo.trimmed().toUpper(), c = p.codice.trimmed().toUpper();
    if (k.isEmpty() || c.isEmpty() || rec_articolo <= 0)
        return 0;
    if (k == u"A") {
        if (!articoli.IsOpen())
            return 0;
        articoli.Go(uint32_t(rec_articolo));
        if (articoli.Eof())
            return 0;
        double costo;
        switch (tipo_costo) {
        case 1:
            costo = articoli.GetDouble("COSTO_ULT");
            break;
        case 2:
            costo = articoli.GetDouble("COSTO_OLD");
            break;
        case 3:
            costo = articoli.GetDouble("COSTO_ORD");
            break;
        case 4:
            costo = articoli.GetDouble("COS_MED_PO");
            break;
        // Any other type starts from COSTO_ULT and uses COS_MED_PO when the first is zero or
        // negative.
        default:
            costo = articoli.GetDouble("COSTO_ULT");
            if (costo <= 0)
                costo = articoli.GetDouble("COS_MED_PO");
        }
        costo = std::max(costo, 0.0);

        double costo_classe = 0;
        Sconti_classe sconti{.classe = articoli.GetTrimString("CLASCONTI"), .tab_cls = tab_cls};
        // SCONTOA_M is read straight from tab_cls, so this relies on Leggi_sconti_classe leaving
        // that table on the row of the class. Without an open tab_cls the class cost stays 0.
        if (Leggi_sconti_classe(sconti) > 0 && tab_cls && tab_cls->IsOpen()) {
            const double sconto_m = tab_cls->GetDouble("SCONTOA_M");
            if (sconto_m > 0) {
                Parametri_valore_listino listino1{.codice = articoli.GetTrimString("CODICE")};
                Valore_listino_articolo(&articoli, p.listini, listino1);
                double prezzo = Prezzo_scorporato(tab_iva, tab_mag, p.codice_iva, listino1.valore, false);
                // With p.sconto off, the class cost is the price itself. With it on, a price of
                // 100 and SCONTOA_M of 30 give 70.
                if (p.sconto && prezzo > 0)
                    prezzo = Applica_percentuali(QStringLiteral("-"), 2, prezzo, sconto_m, 0, 0);
                costo_classe = std::max(prezzo, 0.0);
            }
        }
        if (tipo_costo >= 1 && tipo_costo <= 4)
            return costo;
        if (tipo_costo == 5)
            return costo_classe;
        // With a class cost of 70 and a COSTO_ULT of 82, type 1 returns 82, type 5 returns 70 and
        // type 0 prefers the class cost, 70. The stored cost steps in when the class gives none.
        return costo_classe > 0 ? costo_classe : costo;
    }
    if (k == u"M") {
        double modello = 0, telaio = 0;
        if (mezzi && mezzi->IsOpen()) {
            mezzi->Go(uint32_t(rec_articolo));
            if (!mezzi->Eof())
                modello = std::max(mezzi->GetDouble("COSTO"), 0.0);
        }
        // The frame is optional: without rec_telaio its cost stays 0 and, for types other than 1
        // and 2, the model's cost is returned.
        if (mezzitel && mezzitel->IsOpen() && p.rec_telaio > 0) {
            mezzitel->Go(uint32_t(p.rec_telaio));
            if (!mezzitel->Eof())
                telaio = std::max(mezzitel->GetDouble("COSTO"), 0.0);
        }
        if (tipo_costo == 1)
            return modello;
        if (tipo_costo == 2)
            return telaio;
        return telaio > 0 ? telaio : modello;
    }
    return 0;
}

bool Prezzo_contratto_listino(Tabella &articoli, Tabella &tab_mag, const Parametri_prezzo_contratto &p)
{
    const Prezzo_riga_scontato &riga = p.riga;
    Tabella *listini = p.listini, *agenti = p.agenti;
    int listino_documento = p.listino_documento;
    if (listino_documento < 1 || listino_documento > 30)
        listino_documento = 1;
    int n = p.listino_controllo < 0 ? 0 : p.listino_controllo;
    // A negative listino_controllo means that the control list comes from the first record of
    // tab_mag. An explicit 0 is kept, and switches the check off below.
    if (p.listino_controllo < 0 && tab_mag.IsOpen()) {
        tab_mag.Refresh();
        tab_mag.GoTop();
        if (!tab_mag.Eof())
            n = tab_mag.GetInteger("CONORDLIS");
    }
    // Whatever cannot be judged passes. A control list lower than the document's is also not
    // applied: control list 3 on a document using list 5 returns true.
    if (riga.rec_articolo <= 0 || riga.tipo.trimmed().toUpper() != u"A" || riga.prezzo <= 0 || n < 1 || n > 30 ||
        n < listino_documento || !articoli.IsOpen())
        return true;

    double netto = Applica_percentuali(QStringLiteral("-"), 2, riga.prezzo, riga.sconto1, riga.sconto2, riga.sconto3);
    // The fourth discount is taken from the net already reduced by the other three.
    if (p.sconto4 > 0)
        netto = Applica_percentuali(QStringLiteral("-"), 2, netto, p.sconto4, 0, 0);

    articoli.Go(uint32_t(riga.rec_articolo));
    if (articoli.Eof())
        return true;
    const QString codice = articoli.GetTrimString("CODICE");
    const QString tipo_prodotto = articoli.GetTrimString("TIPO_PROD");
    const double provvi_articolo = articoli.GetDouble("PROVVI_AGE");
    // These stay 0 when the list cannot be read, which leaves no reference price and lets the line
    // pass.
    double lp = 0, ls = 0, lc = 0;
    int banda = 0;
    if (n <= 7) {
        lp = articoli.GetDouble(nomeCampo("PREZZO_", n));
        ls = articoli.GetDouble(nomeCampo("SCONTOL_", n));
        lc = articoli.GetDouble(nomeCampo("PROV_", n));
        banda = articoli.GetInteger(nomeCampo("FASCIA", n));
    } else if (listini && listini->IsOpen()) {
        listini->SetOrder(1);
        if (listini->Seek(pad(codice, 20))) {
            lp = listini->GetDouble(nomeCampo("PREZZO_", n));
            ls = listini->GetDouble(nomeCampo("SCONTOL_", n));
            lc = listini->GetDouble(nomeCampo("PROV_", n));
            banda = listini->GetInteger(nomeCampo("FASCIA", n));
        }
    }

    double sollecito = 0, prov_cliente = 0;
    if (Tabella *clienti = p.clienti; p.rec_cliente >= 1 && clienti && clienti->IsOpen()) {
        clienti->Go(uint32_t(p.rec_cliente));
        if (!clienti->Eof()) {
            sollecito = clienti->GetDouble("SOLLECITO");
            prov_cliente = clienti->GetDouble("PROV_AGENT");
        }
    }
    bool con_agente = false;
    QString fascia_agente;
    if (p.rec_agente >= 1 && agenti && agenti->IsOpen()) {
        agenti->Go(uint32_t(p.rec_agente));
        if (!agenti->Eof()) {
            con_agente = true;
            fascia_agente = agenti->GetTrimString("FASCEPR").toUpper();
        }
    }

    double c = lc;
    const QString codice_fascia = p.fascia.trimmed().toUpper();
    // The first source that applies wins. A PROVVI_AGE above 99.98 forces zero; then comes the
    // list's band on the agent's record, where band 3 reads PROV03; then the list's own
    // commission. If that is not positive, the article's, the band tables and the customer's
    // follow. Once the band tables are tried, the customer's commission is no longer considered,
    // even if the lookup finds nothing.
    if (provvi_articolo > 99.98) {
        c = 0;
    } else if (banda > 0 && con_agente) {
        c = agenti->GetDouble(nomeCampo("PROV", banda, true));
    } else if (c <= 0) {
        if (provvi_articolo > 0) {
            c = provvi_articolo;
        } else if (con_agente && !fascia_agente.isEmpty() && !codice_fascia.isEmpty()) {
            std::unique_ptr<Tabella> o, f;
            Tabella *or_ = aperta(p.fasceor, o, "FASCEOR");
            Tabella *pr = or_ ? aperta(p.fascepr, f, "FASCEPR") : nullptr;
            const int k = or_ ? colonnaFascia(*or_, codice_fascia) : 0;
            if (k > 0 && pr) {
                pr->SetOrder(1);
                if (pr->Seek(pad(fascia_agente, 3) + pad(tipo_prodotto, 5))) {
                    c = pr->GetDouble(nomeCampo("PROVVI_", k));
                    if (sollecito > 0)
                        c -= sollecito;
                }
            }
        } else if (prov_cliente > 0) {
            c = prov_cliente;
        }
    }
    // The line's band code can halve the commission or cancel it: 8 becomes 4 with "IND" and 0
    // with "ANN".
    if (c > 0) {
        if (codice_fascia == u"IND")
            c /= 2;
        else if (codice_fascia == u"ANN")
            c = 0;
    }

    // The floor is the control list's price less its own discount and the commission. With a price
    // of 100, a discount of 10 and no commission it is 90, so a net of 88 asks for the password
    // and 90 passes.
    const double riferimento = lp > 0 ? Applica_percentuali(QStringLiteral("-"), 2, lp, ls, c, 0) : 0.0;
    if (netto > 0 && riferimento > 0 && netto < riferimento)
        return Richiesta_password_amministratore(
            QString(), QStringLiteral("ATTENZIONE !\n\nArticolo con prezzo/sconti calcolato minore del consentito."),
            PSW_AMMINISTRATORE, QString());
    return true;
}

bool Controllo_prezzo_minimo(Tabella &articoli, Tabella *tab_cls, const Parametri_prezzo_minimo &p)
{
    const Prezzo_riga_scontato &r = p.riga;
    if (r.rec_articolo <= 0 || r.tipo.trimmed().toUpper() != u"A" || r.prezzo <= 0 || !articoli.IsOpen())
        return true;
    const double netto = Applica_percentuali(QStringLiteral("-"), 2, r.prezzo, r.sconto1, r.sconto2, r.sconto3);
    articoli.Go(uint32_t(r.rec_articolo));
    if (articoli.Eof())
        return true;
    // COS_MED_PO comes first here, the reverse of the default choice in Costo_articolo.
    double costo = articoli.GetDouble("COS_MED_PO");
    if (costo <= 0)
        costo = articoli.GetDouble("COSTO_ULT");
    costo = std::max(costo, 0.0);
    const double listino1 = articoli.GetDouble("PREZZO_1");
    // The class is consulted just for an article with no cost but a price in list 1, from which a
    // cost can be derived.
    if (costo == 0 && listino1 > 0) {
        std::unique_ptr<Tabella> propria;
        Tabella *cls = aperta(tab_cls, propria, "TAB_CLS");
        const QString classe = articoli.GetTrimString("CLASCONTI");
        if (cls && !classe.isEmpty()) {
            cls->SetOrder(1);
            // A class row marked "N" in ATTIVA is ignored, and the cost then stays 0.
            if (cls->Seek(pad(classe, 5)) && cls->GetTrimString("ATTIVA").toUpper() != u"N") {
                double s[6];
                for (int i = 0; i < 6; ++i)
                    s[i] = cls->GetDouble(nomeCampo("SCONTOA_", i + 1));
                // The six purchase discounts are merged into one equivalent percentage, which is
                // then taken off the list 1 price.
                const double eq = Sconto_equivalente(s[0], s[1], s[2], s[3], s[4], s[5]);
                if (eq > 0)
                    costo = Applica_percentuali(QStringLiteral("-"), 2, listino1, eq, 0, 0);
            }
        }
    }
    // Without a minimum markup the line is never refused: the user gets a message at or below
    // cost, and the result is true.
    if (p.ricarico_minimo <= 0) {
        if (costo > 0 && costo == netto)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Articolo a Prezzo di Costo."));
        else if (costo > 0 && costo > netto)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Articolo Sotto Costo."));
        return true;
    }
    // With no cost known there is no minimum to compute, so the line passes.
    if (costo == 0)
        return true;
    // A cost of 50 with a markup of 20 gives a minimum of 60: a net of 60 passes, 59.99 asks for
    // the password.
    const double minimo = Applica_percentuali(QStringLiteral("+"), 2, costo, p.ricarico_minimo, 0, 0);
    if (netto >= minimo)
        return true;
    const QString imp = p.imponibile ? QStringLiteral(" imponibile ") : QStringLiteral(" ");
    QString testo = QStringLiteral("ATTENZIONE !\n\nIl prezzo") + imp;
    // A numero_riga below 1 means that the line has no number to show, so the message leaves it
    // out.
    testo += p.numero_riga < 1 ? QStringLiteral("impostato, pari ad € ")
                               : QStringLiteral("impostato alla riga ") + QString::number(p.numero_riga) +
                                     QStringLiteral(", pari ad € ");
    testo += importo(netto) + QStringLiteral(",\nè inferiore al minimo consentito.\n\nPrezzo") + imp +
             QStringLiteral("minimo consentito € ") + importo(minimo) +
             QStringLiteral("\n\nPer confermare il prezzo impostato selezionare la password\ne premere Invio o "
                            "premere ESC per annullare.");
    return Richiesta_password_amministratore(QString(), testo, PSW_AMMINISTRATORE, QString());
}

} // namespace vorn
