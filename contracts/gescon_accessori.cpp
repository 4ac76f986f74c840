// The accessory lines of the contract (DBG_CON over _ACCMOV): the columns,
// which cells open, where Enter goes, the checks of each cell, the filling
// of an article or miscellaneous line with the customer's prices and the
// revenue account, the line amount and the running totals.

#include "contracts/u_gescon.h"
#include "documents/griglia_righe.h"
#include "lib/archivi/archivi.h"
#include "lib/contratti/contratto_vendita.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/ordini_prezzi.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/page_control.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace vorn {

struct TFM_GESCON::Accessori
{
    Tabella catalogo{QStringLiteral("TABM2")}, listini{QStringLiteral("LISTINI")}, condvend{QStringLiteral("CONDVEND")},
        condgru{QStringLiteral("CONDGRU")}, tab_cls{QStringLiteral("TAB_CLS")}, clidesti{QStringLiteral("CLIDESTI")},
        agenti{QStringLiteral("AGENTI")}, fasceor{QStringLiteral("FASCEOR")}, fascepr{QStringLiteral("FASCEPR")},
        tab_agg{QStringLiteral("TAB_AGG")};
    bool aperti = false;
};

namespace {

// Columns of the grid by position.
enum Colonna_accessori {
    cTIPO,
    cARTICOLO,
    cDESC,
    cUM,
    cIVA,
    cQTA,
    cPREZZO,
    cIMPORTO,
    cSCONTO1,
    cSCONTO2,
    cSCONTOLIST,
    cMMCC,
    cSSSS,
    cCOLORE,
    cTAGLIA
};

const char *const Campi_colonne[] = {"TIPO",       "ARTICOLO",   "DESC",       "UM",      "IVA",
                                     "QTA",        "PREZZO",     "IMPORTO",    "SCONTO1", "SCONTO2",
                                     "SCONTOLIST", "MMCC_MERCI", "SSSS_MERCI", "COLORE",  "TAGLIA"};

int Colonna_di(const QString &campo)
{
    for (int i = 0; i <= cTAGLIA; ++i)
        if (campo == QLatin1String(Campi_colonne[i]))
            return i;
    return -1;
}

struct Riga_accessorio
{
    QString tipo, speciale, iva;
    int tipocodice = 0, tipoinp = 0;
};

Riga_accessorio Leggi_riga(Tabella &b)
{
    Riga_accessorio r;
    r.tipo = b.GetTrimString("TIPO").toUpper();
    r.speciale = b.GetTrimString("ARTICOLO").left(2);
    if (!r.speciale.startsWith(u'.') || r.speciale.size() < 2)
        r.speciale.clear();
    r.iva = b.GetTrimString("IVA");
    r.tipocodice = b.GetInteger("TIPOCODICE");
    r.tipoinp = b.GetInteger("TIPOINP");
    return r;
}

bool Una_di(int a, std::initializer_list<int> colonne)
{
    return std::find(colonne.begin(), colonne.end(), a) != colonne.end();
}

// May the cell of column a be edited on this line.
bool Cella_modificabile(Tabella &b, int a, bool prezzi_modificabili)
{
    if (b.GetInteger("ELIMINATO") == 1)
        return false;
    const Riga_accessorio r = Leggi_riga(b);
    if (a >= 3 && (r.tipo.isEmpty() || (b.GetTrimString("ARTICOLO").isEmpty() && b.GetTrimString("DESC").isEmpty())))
        return false;
    if (!r.speciale.isEmpty()) {
        if (r.speciale == u".1" || r.speciale == u".5")
            return !Una_di(a, {3, 5, 6, 8, 9, 10, 13, 14});
        if (r.speciale == u".2")
            return !Una_di(a, {7, 13, 14});
        if (r.speciale == u".3")
            return a < 3;
        return true;
    }
    if (r.tipo == u"A")
        return a != cIMPORTO && (a != cPREZZO || prezzi_modificabili);
    if (r.tipo == u"V") {
        if (r.tipocodice == 1 && r.tipoinp == 1)
            return !Una_di(a, {3, 5, 6, 8, 9, 10, 13, 14});
        if (r.tipocodice == 1 && r.tipoinp == 0)
            return !Una_di(a, {7, 8, 9, 10, 13, 14});
        if (r.tipocodice == 0)
            return !Una_di(a, {7, 13, 14});
    }
    return true;
}

// Where Enter goes from column a: the next column, 0 for the line's end,
// a itself when the focus stays.
int Colonna_dopo(const Riga_accessorio &r, int a)
{
    const int fine = 0, dopo = a + 1;
    const bool senza_iva = r.iva.isEmpty();
    if (r.speciale == u".1" || r.speciale == u".5") {
        if (a >= 2 && a <= 3)
            return 4;
        if (a >= 4 && a <= 6)
            return 7;
        if (a >= 7 && a <= 10)
            return 11;
        return a >= 12 ? fine : dopo;
    }
    if (r.speciale == u".2")
        return a == 6 ? 8 : a >= 12 ? fine : dopo;
    if (r.speciale == u".3")
        return a >= 2 ? fine : dopo;
    if (!r.speciale.isEmpty())
        return dopo;
    if (r.tipo == u"A") {
        if (a >= 1 && a <= 3 && senza_iva)
            return 4;
        if (a >= 1 && a <= 4 && !senza_iva)
            return 5;
        return a == 6 ? 8 : dopo;
    }
    if (r.tipo == u"V") {
        if (a >= 1 && a <= 3 && senza_iva && r.tipocodice <= 1)
            return 4;
        if (r.tipocodice == 1 && r.tipoinp == 1) {
            if (a >= 1 && a <= 6)
                return 7;
            if (a >= 7 && a <= 10)
                return 11;
        } else if (r.tipocodice == 1 && r.tipoinp == 0) {
            if (a >= 1 && a <= 4)
                return 5;
            if (a >= 6 && a <= 10)
                return 11;
        } else if (r.tipocodice == 0) {
            if (a >= 1 && a <= 4)
                return 5;
            if (a >= 6 && a <= 7)
                return 8;
        } else
            return a;
        return a >= 12 ? fine : dopo;
    }
    return a == 6 ? 8 : dopo;
}

QString Unita(const QString &um)
{
    return um.trimmed().toUpper().leftJustified(2, u' ', true);
}

// The line amount as the running totals take it: the stored amount on
// amount-only lines, else quantity by price less the three discounts.
double Importo_accessorio(Tabella &b)
{
    const Riga_accessorio r = Leggi_riga(b);
    if (r.speciale == u".3")
        return 0;
    if (Unita(b.GetTrimString("UM")) != u"SM" && Unita(b.GetTrimString("UM")) != u"OM" &&
        (r.speciale == u".1" || r.speciale == u".5" || (r.tipocodice == 1 && r.tipoinp == 1)))
        return b.GetDouble("IMPORTO");
    Dati_importo_riga d;
    d.tipo = r.tipo;
    d.articolo = b.GetTrimString("ARTICOLO");
    d.qta = b.GetDouble("QTA");
    d.prezzo = b.GetDouble("PREZZO");
    d.sconto1 = b.GetDouble("SCONTO1");
    d.sconto2 = b.GetDouble("SCONTO2");
    d.scontolist = b.GetDouble("SCONTOLIST");
    return Parti_importo_riga(d).importo;
}

} // namespace

void TFM_GESCON::Collega_accessori()
{
    m_acc = std::make_shared<Accessori>();
    auto col = [this](const char *campo, const char *titolo, int larghezza, char tipo = 'C', int dec = 0) {
        ui::GridColumn c = DBG_CON->Colonna(campo, titolo, larghezza, tipo, dec);
        c.band = Colonna_di(QString::fromLatin1(campo)) <= cARTICOLO ? 0 : 1;
        return c;
    };
    std::vector<ui::GridColumn> colonne = {col("TIPO", "T", 24),
                                           col("ARTICOLO", "Articolo", 125),
                                           col("DESC", "Descrizione", 253),
                                           col("UM", "Um", 31),
                                           col("IVA", "Iva", 42),
                                           col("QTA", "Qtà", 77, 'N', 3),
                                           col("PREZZO", "Prezzo", 90, 'N', 4),
                                           col("IMPORTO", "Importo", 90, 'N', 2),
                                           col("SCONTO1", "% Sconto 1", 60, 'N', 2),
                                           col("SCONTO2", "% Sconto 2", 60, 'N', 2),
                                           col("SCONTOLIST", "% Sconto Listino", 84, 'N', 2),
                                           col("MMCC_MERCI", "MMCC Ricavi", 71, 'N', 0),
                                           col("SSSS_MERCI", "SSSS Merci", 63, 'N', 0),
                                           col("COLORE", "Colore", 150, 'N', 0),
                                           col("TAGLIA", "Taglia", 150, 'N', 0)};
    colonne[cTIPO].alignment = colonne[cUM].alignment = colonne[cIVA].alignment = Qt::AlignCenter;
    colonne[cQTA].maxLength = 13;
    // A colour or size is typed as a list item ("3 Rosso"): its number is kept.
    for (int c : {cCOLORE, cTAGLIA}) {
        colonne[c].type = 'C';
        colonne[c].alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    for (int c : {cSCONTO1, cSCONTO2, cSCONTOLIST})
        colonne[c].maxLength = 5;
    for (int c : {cTIPO, cARTICOLO, cPREZZO})
        colonne[c].fontColor = QColor(0, 0, 128);
    colonne[cIMPORTO].fontColor = QColor(128, 0, 0);
    DBG_CON->setColumns(std::move(colonne));

    DBG_CON->canEdit = [this](uint32_t recno, const QString &campo) {
        Tabella &b = Contratto().Buffer();
        if (recno == 0 || !b.IsOpen() || Contratto().Chiuso() || Contratto().Sola_lettura())
            return false;
        b.Go(recno);
        return Cella_modificabile(b, Colonna_di(campo), Testo_impostazione("MODPREZZI") != u"N");
    };
    DBG_CON->nextColumn = [this](uint32_t recno, int colonna) {
        Tabella &b = Contratto().Buffer();
        if (recno == 0 || !b.IsOpen())
            return -1;
        b.Go(recno);
        int dopo = Colonna_dopo(Leggi_riga(b), colonna);
        if (dopo > cSSSS && Testo_impostazione(dopo == cCOLORE ? "COLORI" : "TAGLIE") != u"S")
            dopo = dopo == cCOLORE && Testo_impostazione("TAGLIE") == u"S" ? cTAGLIA : 0;
        return dopo > cTAGLIA ? 0 : dopo;
    };
    DBG_CON->startColumn = [this] { return Testo_impostazione("DISCOTRA") == u"S" ? int(cARTICOLO) : int(cTIPO); };
    DBG_CON->newRow = [](Table &t) { t.ReplaceString("TIPO", QStringLiteral("A")); };
    DBG_CON->cellText = [](const QString &campo,
                           const std::function<QVariant(const QString &)> &valore) -> std::optional<QString> {
        if (campo != u"IMPORTO")
            return std::nullopt;
        const QString um = Unita(valore(QStringLiteral("UM")).toString());
        if (um == u"SM")
            return QStringLiteral("Sconto merce");
        if (um == u"OM")
            return QStringLiteral("Omaggio solo IVA");
        return std::nullopt;
    };
    DBG_CON->Controlla = [this](uint32_t recno, const QString &campo, QString &testo) {
        return Controlla_accessorio(recno, campo, testo);
    };
    DBG_CON->Dopo_scrittura = [this](uint32_t recno, const QString &) {
        Tabella &b = Contratto().Buffer();
        b.Go(recno);
        const double importo = Importo_accessorio(b);
        if (importo != b.GetDouble("IMPORTO")) {
            b.ReplaceDouble("IMPORTO", importo);
            b.Commit();
        }
        QTimer::singleShot(0, this, [this, recno] {
            DBG_CON->reload();
            if (recno <= Contratto().Buffer().RecCount())
                Contratto().Buffer().Go(recno);
        });
    };
    // Every change of a line (a cell, a line marked deleted) rebuilds the
    // running totals and the contract's.
    DBG_CON->Rimetti = [this](uint32_t) { Totali_accessori(); };

    // Leaving the lines drops the blank lines Enter appended and recomputes
    // the contract.
    const auto cambio = PC_DOCUMENTO->onChanging;
    PC_DOCUMENTO->onChanging = [this, cambio](QWidget *da, QWidget *a) {
        if (!cambio(da, a))
            return false;
        if (da == TS_CORPO && a != TS_CORPO) {
            Togli_righe_vuote();
            Totali_accessori();
        }
        return true;
    };

    auto *riga = new QHBoxLayout;
    riga->addStretch(1);
    for (auto [nome, titolo] : {std::pair{"LB_D_VTOTALE", "Totale merci :"}, std::pair{"LB_D_VSPESE", "Totale spese :"},
                                std::pair{"LB_D_VTOTQTA", "Totale quantità :"}}) {
        riga->addWidget(new QLabel(QString::fromUtf8(titolo), TS_CORPO));
        auto *l = new QLabel(TS_CORPO);
        l->setObjectName(QString::fromLatin1(nome));
        l->setMinimumWidth(110);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        riga->addWidget(l);
    }
    Pagina_corpo()->addLayout(riga);
}

void TFM_GESCON::Togli_righe_vuote()
{
    Tabella &b = Contratto().Buffer();
    if (!b.IsOpen() || Contratto().Chiuso())
        return;
    bool tolte = false;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (!b.IsDeleted() && b.GetInteger("PUNTA") == 0 && b.GetTrimString("ARTICOLO").isEmpty() &&
            b.GetTrimString("DESC").isEmpty()) {
            b.Delete();
            tolte = true;
        }
    }
    if (tolte)
        DBG_CON->reload();
}

void TFM_GESCON::Totali_accessori()
{
    Contratto_vendita &c = Contratto();
    if (!c.Buffer().IsOpen())
        return;
    const uint32_t r = c.Buffer().RecNo();
    c.Ricalcola_accessori();
    if (r >= 1 && r <= c.Buffer().RecCount())
        c.Buffer().Go(r);
    auto mostra = [this](const char *nome, double v, int dec) {
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(nome)))
            l->setText(Formatta_picture(v, {.picture = dec == 2 ? QStringLiteral("@ZE 999.999.999.999,99")
                                                                : QStringLiteral("@ZE 999999999,999"),
                                            .decimali = dec}));
    };
    mostra("LB_D_VTOTALE", c.Totale_merci_accessori(), 2);
    mostra("LB_D_VSPESE", c.Totale_spese_accessori(), 2);
    mostra("LB_D_VTOTQTA", c.Totale_quantita_accessori(), 3);
    Totali_contratto();
}

QString TFM_GESCON::Testo_impostazione(const char *campo)
{
    Tabella &tab_mag = Contratto().Tabella_di(QStringLiteral("TAB_MAG"));
    if (!tab_mag.IsOpen() || tab_mag.RecCount() == 0)
        return {};
    tab_mag.Go(1);
    return tab_mag.GetTrimString(campo).toUpper();
}

bool TFM_GESCON::Puo_entrare_corpo()
{
    const int causale = Stringa_in_intero(AE_CODCAUSA->text());
    if (causale == 0 || causale != Stato_salvataggio().causale || !Contratto().Buffer().IsOpen()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare la causale prima di accedere agli Accessori"));
        Mostra_pagina(QStringLiteral("dxTS_DATI"));
        AE_CODCAUSA->setFocus();
        return false;
    }
    if (!m_acc->aperti) {
        Accessori &a = *m_acc;
        if (!Apri_archivi(false,
                          {&a.listini, &a.condvend, &a.condgru, &a.tab_cls, &a.clidesti, &a.agenti, &a.fasceor,
                           &a.fascepr, &a.tab_agg},
                          {}, a.catalogo, true))
            return false;
        a.aperti = true;
        Alla_chiusura(DBG_CON, [st = m_acc.get()] {
            for (Tabella *t : {&st->listini, &st->condvend, &st->condgru, &st->tab_cls, &st->clidesti, &st->agenti,
                               &st->fasceor, &st->fascepr, &st->tab_agg, &st->catalogo})
                t->Close();
            st->aperti = false;
        });
    }
    if (DBG_CON->table() != &Contratto().Buffer())
        DBG_CON->attachTable(&Contratto().Buffer());
    // Colours and sizes only where the warehouse keeps them.
    DBG_CON->setColumnHidden(cCOLORE, Testo_impostazione("COLORI") != u"S");
    DBG_CON->setColumnHidden(cTAGLIA, Testo_impostazione("TAGLIE") != u"S");
    Totali_accessori();
    return true;
}

bool TFM_GESCON::Riempi_accessorio(uint32_t recno, const QString &tipo, QString &codice)
{
    Contratto_vendita &c = Contratto();
    Tabella &b = c.Buffer();
    Accessori &a = *m_acc;
    Tabella &articoli = c.Tabella_di(QStringLiteral("ARTICOLI")), &artvar = c.Tabella_di(QStringLiteral("ARTVAR")),
            &clienti = c.Tabella_di(QStringLiteral("CLIENTI")), &tab_mag = c.Tabella_di(QStringLiteral("TAB_MAG")),
            &gruppi = c.Tabella_di(QStringLiteral("GRUPPI"));
    Prezzi_ordine prezzi({articoli, a.listini, c.Tabella_di(QStringLiteral("MEZZI")), artvar, clienti, a.clidesti,
                          a.agenti, a.condvend, a.condgru, a.tab_cls, a.fasceor, a.fascepr,
                          c.Tabella_di(QStringLiteral("TAB_IVA")), tab_mag});
    Contesto_prezzi &k = prezzi.contesto;
    k.mmcc = Stringa_in_intero(AE_MMCC->text());
    k.ssss = Stringa_in_intero(AE_SSSS->text());
    clienti.Refresh();
    k.record_cliente = Stato_salvataggio().record_cliente;
    k.listino = CB_LISTINO->currentIndex() + 1;
    if (k.listino < 1 || k.listino > 30)
        k.listino = 1;
    k.iva_cliente = Testo(QStringLiteral("ED_IVA_AGE")).trimmed();
    k.usati_esclusi = false;
    k.prezzo_minimo = false;
    k.domande = false;
    k.avviso_differenza = false;
    const QString cercato = codice.trimmed().toUpper();
    Prezzo_riga p;
    int mmcc = 0, ssss = 0;
    if (tipo == u"V") {
        artvar.SetOrder(1);
        if (cercato.isEmpty() || !artvar.Seek(cercato.leftJustified(20, u' ', true))) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice inesistente"));
            return false;
        }
        prezzi.Vario(p);
        mmcc = artvar.GetInteger("MMCC_RICAV");
        ssss = artvar.GetInteger("SSSS_RICAV");
    } else {
        articoli.SetOrder(1);
        if (cercato.isEmpty() || !articoli.Seek(cercato.leftJustified(20, u' ', true))) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Articolo inesistente"));
            return false;
        }
        if (!prezzi.Articolo(false, p))
            return false;
        // Revenue account: the article's, else the customer's, else the
        // warehouse's sales account.
        mmcc = articoli.GetInteger("MMCC_RICAV");
        ssss = articoli.GetInteger("SSSS_RICAV");
        if ((mmcc == 0 || ssss == 0) && k.record_cliente > 0 && k.record_cliente <= clienti.RecCount()) {
            clienti.Go(k.record_cliente);
            mmcc = clienti.GetInteger("MMCC_RICAV");
            ssss = clienti.GetInteger("SSSS_RICAV");
        }
        if ((mmcc == 0 || ssss == 0) && tab_mag.RecCount() > 0) {
            tab_mag.Go(1);
            mmcc = tab_mag.GetInteger("MMCC_VEND");
            ssss = tab_mag.GetInteger("SSSS_VEND");
        }
        if (mmcc == 0 || ssss == 0)
            mmcc = ssss = 0;
    }
    uint32_t recgru = 0;
    if (!p.gruppo.trimmed().isEmpty() && gruppi.IsOpen()) {
        gruppi.SetOrder(1);
        if (gruppi.Seek(p.gruppo.trimmed().toUpper().leftJustified(10, u' ', true)))
            recgru = gruppi.RecNo();
    }
    b.Go(recno);
    const double qta = b.GetDouble("QTA");
    for (const char *f : {"ARTICOLO", "DESC", "UM", "IVA", "GRUPPO", "TIPO"})
        b.ReplaceString(f, QString());
    for (const char *f : {"QTA", "PREZZO", "IMPORTO", "SCONTO1", "SCONTO2", "SCONTOLIST", "MMCC_MERCI", "SSSS_MERCI",
                          "COLORE", "TAGLIA", "RECART", "RECGRU", "TIPOCODICE", "TIPOINP", "SELEZIONA"})
        b.ReplaceDouble(f, 0);
    codice = p.codice.trimmed().toUpper();
    b.ReplaceString("ARTICOLO", codice);
    b.ReplaceString("DESC", p.descrizione);
    b.ReplaceString("IVA", p.iva.trimmed().toUpper());
    b.ReplaceString("TIPO", tipo);
    if (tipo != u"V" || p.tipocodice == 0 || p.tipoinp == 0)
        b.ReplaceString("UM", p.um.trimmed().toUpper());
    if (tipo == u"V" && p.tipocodice == 1 && p.tipoinp == 1)
        b.ReplaceDouble("IMPORTO", p.importo != 0 ? p.importo : p.prezzo);
    else
        b.ReplaceDouble("PREZZO", p.prezzo);
    b.ReplaceDouble("SCONTO1", p.sconto1);
    b.ReplaceDouble("SCONTO2", p.sconto2);
    b.ReplaceDouble("SCONTOLIST", p.scontolist);
    b.ReplaceDouble("MMCC_MERCI", mmcc);
    b.ReplaceDouble("SSSS_MERCI", ssss);
    b.ReplaceString("GRUPPO", p.gruppo.trimmed().toUpper());
    b.ReplaceDouble("RECART", p.recart);
    b.ReplaceDouble("RECGRU", recgru);
    b.ReplaceDouble("TIPOCODICE", p.tipocodice);
    b.ReplaceDouble("TIPOINP", p.tipoinp);
    b.ReplaceDouble("QTA", qta != 0 ? qta : (tipo == u"A" ? 1 : 0));
    b.Commit();
    return true;
}

bool TFM_GESCON::Controlla_accessorio(uint32_t recno, const QString &campo, QString &testo)
{
    Contratto_vendita &c = Contratto();
    Tabella &b = c.Buffer();
    if (recno == 0 || !b.IsOpen())
        return false;
    b.Go(recno);
    const QString t = testo.trimmed();
    const double numero = t.isEmpty() ? 0 : QString(t).replace(u',', u'.').toDouble();
    if (campo == u"TIPO") {
        const QString k = t.toUpper();
        if (k != u"A" && k != u"V") {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo riga non valido"));
            return false;
        }
        testo = k;
        return true;
    }
    if (campo == u"ARTICOLO") {
        const QString k = t.toUpper().leftJustified(2, u' ').left(2);
        if (k == u".1" || k == u".2" || k == u".3" || k == u".5") {
            Tabella &tab_mag = c.Tabella_di(QStringLiteral("TAB_MAG"));
            Tabella &agg = m_acc->tab_agg;
            int mmcc = 0, ssss = 0;
            if (k == u".1" && agg.IsOpen() && agg.RecCount() > 0) {
                agg.Go(1);
                mmcc = agg.GetInteger("TA_MCSPEVA");
                ssss = agg.GetInteger("TA_SSSPEVA");
            } else if (k == u".5" && agg.IsOpen() && agg.RecCount() > 0) {
                agg.Go(1);
                mmcc = agg.GetInteger("TA_MCSPALT");
                ssss = agg.GetInteger("TA_SSSPALT");
            } else if (k == u".2" && tab_mag.RecCount() > 0) {
                tab_mag.Go(1);
                mmcc = tab_mag.GetInteger("MMCC_VEN2");
                ssss = tab_mag.GetInteger("SSSS_VEN2");
            }
            b.Go(recno);
            b.ReplaceString("TIPO", QStringLiteral("V"));
            b.ReplaceDouble("MMCC_MERCI", mmcc);
            b.ReplaceDouble("SSSS_MERCI", ssss);
            b.Commit();
            testo = k;
            return true;
        }
        QString tipo = b.GetTrimString("TIPO").toUpper();
        if (tipo.isEmpty())
            tipo = QStringLiteral("A");
        return Riempi_accessorio(recno, tipo, testo);
    }
    if (campo == u"UM") {
        const QString um = Unita(t);
        const bool merce = um == u"SM" || um == u"OM" || um == u"IM";
        if (merce && b.GetTrimString("TIPO").toUpper() != u"A") {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Impossibile selezionare Omaggi o Sconti Merce per questo Codice"));
            return false;
        }
        if (um == u"IM") {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Unità di misura non selezionabile"));
            return false;
        }
        if (um == u"SM") {
            const QString iva = Testo_impostazione("SCO_MERCE");
            if (iva.isEmpty()) {
                Mostra_messaggio(QStringLiteral(
                    "ATTENZIONE ! Codice Iva per lo Sconto Merce non specificato in Tabella Magazzino."));
                return false;
            }
            b.Go(recno);
            b.ReplaceString("IVA", iva);
            b.Commit();
        }
        testo = um.trimmed();
        return true;
    }
    if (campo == u"IVA") {
        Tabella &tab_iva = c.Tabella_di(QStringLiteral("TAB_IVA"));
        tab_iva.SetOrder(1);
        if (t.isEmpty() || !tab_iva.Seek(t.toUpper().leftJustified(4, u' ', true))) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice Iva inesistente"));
            return false;
        }
        testo = t.toUpper();
        return true;
    }
    if (campo == u"QTA") {
        if (numero < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore di zero"));
            return false;
        }
        const uint32_t recart = uint32_t(std::max(0, b.GetInteger("RECART")));
        Tabella &articoli = c.Tabella_di(QStringLiteral("ARTICOLI"));
        if (b.GetTrimString("TIPO").toUpper() == u"A" && recart > 0 && recart <= articoli.RecCount() &&
            Testo_impostazione("CAR_DESC") != u"1") {
            articoli.Go(recart);
            if (articoli.GetDouble("GIACENZA") - articoli.GetDouble("SCORTA_MIN") - articoli.GetDouble("IMPE_PROD") <
                numero)
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Controllare la Giacenza"));
        }
        return true;
    }
    if (campo == u"SCONTO1" || campo == u"SCONTO2" || campo == u"SCONTOLIST" || campo == u"PREZZO") {
        if (numero < 0) {
            Mostra_messaggio(campo == u"PREZZO"
                                 ? QStringLiteral("ATTENZIONE ! Impossibile inserire un prezzo minore di zero")
                                 : QStringLiteral("ATTENZIONE ! Impossibile inserire una % di sconto minore di zero"));
            return false;
        }
        return true;
    }
    if (campo == u"MMCC_MERCI") {
        if (int(numero) != b.GetInteger("MMCC_MERCI") && b.GetInteger("SSSS_MERCI") != 0) {
            b.ReplaceDouble("SSSS_MERCI", 0);
            b.Commit();
        }
        return true;
    }
    if (campo == u"SSSS_MERCI") {
        Tabella &piacon = c.Tabella_di(QStringLiteral("PIACON"));
        const int mmcc = b.GetInteger("MMCC_MERCI"), ssss = int(numero);
        if (mmcc == 0 || ssss == 0)
            return true;
        piacon.Refresh();
        piacon.SetOrder(1);
        if (!piacon.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4))) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Conto inesistente"));
            return false;
        }
        return true;
    }
    if (campo == u"COLORE" || campo == u"TAGLIA") {
        const int n = Stringa_in_intero(t.left(2).trimmed());
        if (n < 0 || n > 32 || (!t.left(2).trimmed().isEmpty() && t.left(2).trimmed() != u"0" && n == 0)) {
            Mostra_messaggio(campo == u"COLORE"
                                 ? QStringLiteral("ATTENZIONE ! Codice Colore disponibile da Zero a 32")
                                 : QStringLiteral("ATTENZIONE ! Codici Taglia disponibile da Zero a 32"));
            return false;
        }
        testo = QString::number(n);
        return true;
    }
    return true;
}

} // namespace vorn
