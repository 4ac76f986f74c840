#include "finance/u_sefatinc.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/expr.h"
#include "platform/table/fields.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/services.h"
#include "platform/ui/work_grid.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace vorn {

TFM_SEFATINC *FM_SEFATINC = nullptr;

namespace {

const QString kModello = QStringLiteral("Documenti - Situazione incassi.RTM");

// The shipped copy has a lower-case extension.
bool caricaModello(report::Report &r)
{
    return Carica_modello_report(r, kModello) ||
           Carica_modello_report(r, QStringLiteral("Documenti - Situazione incassi.rtm"));
}

QString picture(double x, const QString &p, int decimali)
{
    return Formatta_picture(x, Formato_picture{.picture = p, .decimali = decimali});
}

QString importoTesto(double x)
{
    return picture(x, QStringLiteral("@ZE 999.999.999.999,99"), 2);
}

} // namespace

struct TFM_SEFATINC::Impl
{
    Archivi_incassi archivi;
    Tabella lavoro{QStringLiteral("_FATINC")};
    report::Report stampa;
};

TFM_SEFATINC::TFM_SEFATINC(QWidget *owner)
    : Form_selezione(owner, {.nome = QStringLiteral("FM_SEFATINC"),
                             .titolo = QStringLiteral(" Documenti - Incassi"),
                             .esegui = QStringLiteral(" F10 - Conferma ")}),
      d(std::make_unique<Impl>())
{
    ME_DATAINI = Data("ME_DATAINI");
    Riga(QStringLiteral("Data iniziale"), {ME_DATAINI});
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Data finale"), {ME_DATAFIN});
    AE_NUMINI = Numero("AE_NUMINI", 6);
    Riga(QStringLiteral("Numero iniziale"), {AE_NUMINI});
    AE_NUMFIN = Numero("AE_NUMFIN", 6);
    Riga(QStringLiteral("Numero finale"), {AE_NUMFIN});
    ED_SIGLA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_SIGLA"), 3);
    Riga(QStringLiteral("Sigla"), {ED_SIGLA});
    Campi_cliente(&d->archivi.Clienti(0));
    CB_SELEZIONE = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_SELEZIONE"));
    Riga(QStringLiteral("Selezione documenti"), {CB_SELEZIONE});

    TB_CONFERMA = Comando("TB_CONFERMA", QStringLiteral(" Conferma"), QStringLiteral("Conferma l'incasso"));
    TB_PRINT = Comando("TB_PRINT", QStringLiteral(" Lista"), QStringLiteral("Esegue la stampa"));
    QObject::connect(TB_CONFERMA, &QToolButton::clicked, this, [this] { TB_CONFERMAClick(); });
    QObject::connect(TB_PRINT, &QToolButton::clicked, this, [this] { TB_PRINTClick(); });

    QVBoxLayout *lista = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    dxTS_LISTA = lista->parentWidget();
    DBG_FAT = new ui::WorkGrid(dxTS_LISTA, QStringLiteral("DBG_FAT"));
    DBG_FAT->markField.clear();
    DBG_FAT->removable = false;
    DBG_FAT->appendRows = false;
    DBG_FAT->tableOrder = true;
    DBG_FAT->order = 1;
    lista->addWidget(DBG_FAT);
    DBG_FAT->setBands({{QStringLiteral(" Documento"), true},
                       {QStringLiteral("INCASSO GIA' EFFETTUATO")},
                       {QStringLiteral("SALDO")},
                       {QStringLiteral("nuovo INCASSO")},
                       {QStringLiteral("Cliente")},
                       {QStringLiteral("Pagamento")},
                       {QStringLiteral("Agente")},
                       {QString()}});
    const QColor verde = QColor::fromRgb(0xC0, 0xDC, 0xC0); // 12639424
    const QColor banda = QColor::fromRgb(0xC4, 0xC4, 0xFF); // 16762052
    auto colonna = [](const char *campo, const QString &titolo, int banda_n, char tipo, int larghezza,
                      const QString &picture, bool sola_lettura = true) {
        ui::GridColumn c;
        c.name = QStringLiteral("DBG_FAT") + QLatin1String(campo);
        c.field = QString::fromLatin1(campo);
        c.caption = titolo;
        c.band = banda_n;
        c.type = tipo;
        c.width = larghezza;
        c.readOnly = sola_lettura;
        if (tipo == 'N') {
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
            const int decimali = picture.contains(QLatin1Char(',')) ? 2 : 0;
            c.getText = [p = picture, decimali](const QVariant &v) { return vorn::picture(v.toDouble(), p, decimali); };
        }
        return c;
    };
    const QString importo = QStringLiteral("@ZE 9.999.999.999,99");
    std::vector<ui::GridColumn> c;
    c.push_back(colonna("NUMERO", QStringLiteral("numero"), 0, 'N', 60, QStringLiteral("@ZE 999999")));
    c.back().footerSummary = ui::Summary::Count;
    c.push_back(colonna("DATA", QStringLiteral("data"), 0, 'D', 80, {}));
    c.push_back(colonna("TGEN", QStringLiteral("totale"), 0, 'N', 100, importo));
    c.push_back(colonna("INCASSO", QStringLiteral("normale"), 1, 'N', 100, importo));
    c.push_back(colonna("ACCONTO", QStringLiteral("acconto"), 1, 'N', 90, importo));
    c.push_back(colonna("SALDO", QStringLiteral("da incassare"), 2, 'N', 100, importo));
    c.push_back(colonna("IMPORTO", QStringLiteral("importo"), 3, 'N', 100, importo, false));
    c.back().color = banda;
    c.back().fieldWidth = 15;
    c.back().decimals = 2;
    c.push_back(colonna("DATAINCEC", QStringLiteral("data finale"), 3, 'D', 80, {}, false));
    c.back().color = banda;
    c.push_back(colonna("RAG_SOC", QStringLiteral("ragione sociale"), 4, 'C', 200, {}));
    c.push_back(colonna("MMCC", QStringLiteral("mmcc"), 4, 'N', 45, QStringLiteral("@ZE 9999")));
    c.push_back(colonna("SSSS", QStringLiteral("ssss"), 4, 'N', 45, QStringLiteral("@ZE 9999")));
    c.push_back(colonna("PAGAMENTO", QStringLiteral("cod."), 5, 'N', 40, QStringLiteral("@ZE 999")));
    c.push_back(colonna("DESCPAG", QStringLiteral("descrizione"), 5, 'C', 160, {}));
    c.push_back(colonna("CODAGE", QStringLiteral("cod."), 6, 'N', 40, QStringLiteral("@ZE 9999")));
    c.push_back(colonna("DESCAGE", QStringLiteral("nominativo"), 6, 'C', 160, {}));
    c.push_back(colonna("SIGLA", QStringLiteral("sigla"), 7, 'C', 40, {}));
    for (ui::GridColumn &g : c)
        if (g.field == u"TGEN" || g.field == u"INCASSO" || g.field == u"ACCONTO" || g.field == u"SALDO" ||
            g.field == u"IMPORTO") {
            g.footerSummary = ui::Summary::Sum;
            g.summaryText = [](double x) { return importoTesto(Arrotonda(2, x)); };
        }
    DBG_FAT->setColumns(std::move(c));
    DBG_FAT->setFooterVisible(true);
    DBG_FAT->currentCellColor = verde;
    DBG_FAT->canEdit = [this](uint32_t r, const QString &campo) {
        Tabella &l = d->lavoro;
        l.Go(r);
        if (campo == u"DATAINCEC")
            return l.GetDouble("IMPORTO") == l.GetDouble("SALDO");
        return campo == u"IMPORTO";
    };
    DBG_FAT->validate = [this](uint32_t r, const QString &campo, QString &testo) {
        return Valida_cella(r, campo, testo);
    };
    DBG_FAT->cellColor = [](const QString &campo, const std::function<QVariant(const QString &)> &valore) {
        if (campo == u"DATAINCEC" &&
            valore(QStringLiteral("IMPORTO")).toDouble() == valore(QStringLiteral("SALDO")).toDouble())
            return QColor::fromRgb(0xDF, 0xFF, 0xFF); // 16777183
        return QColor();
    };
    QObject::connect(DBG_FAT, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (DBG_FAT->columnByName(QStringLiteral("DBG_FATSALDO")) == i.column())
            Doppio_clic(DBG_FAT->currentRecNo());
    });
    DBG_FAT->onKeyDown = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_F4) {
            Azzera_variabili();
            return true;
        }
        return false;
    };
    onClose([this] {
        DBG_FAT->attachTable(nullptr);
        if (d->lavoro.IsOpen())
            d->lavoro.Close();
        d->archivi.Chiudi();
    });
}

TFM_SEFATINC::~TFM_SEFATINC()
{
    finishClose();
}

Tabella &TFM_SEFATINC::Lavoro()
{
    return d->lavoro;
}

QWidget *TFM_SEFATINC::Primo_campo() const
{
    return ME_DATAELAB;
}

bool TFM_SEFATINC::formShow()
{
    m_opzioni = Leggi_opzioni_incassi();
    if (m_opzioni.genqel == 1) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Programma non abilitato."));
        return false;
    }
    if (!d->archivi.Apri() || !Apri_lavoro_incassi(d->lavoro))
        return false;
    CB_SELEZIONE->clear();
    CB_SELEZIONE->addItems({QStringLiteral("da incassare"), QStringLiteral("da stornare")});
    caricaModello(d->stampa);
    Azzera_variabili();
    return true;
}

void TFM_SEFATINC::Azzera_variabili()
{
    DBG_FAT->attachTable(nullptr);
    Form_selezione::Azzera_variabili();
    d->archivi.Chiudi_anni_precedenti();
    if (d->lavoro.IsOpen()) {
        d->lavoro.Zap();
        d->lavoro.SetOrder(1);
    }
    m_totali = {};
}

Criteri_incassi TFM_SEFATINC::Criteri() const
{
    Criteri_incassi c;
    c.dal = ME_DATAINI->date();
    c.al = ME_DATAFIN->date();
    c.numero_da = Stringa_in_intero(AE_NUMINI->text());
    c.numero_a = Stringa_in_intero(AE_NUMFIN->text());
    c.sigla = ED_SIGLA->text().trimmed();
    c.mmcc = Mmcc();
    c.ssss = Ssss();
    c.tipo = CB_SELEZIONE->currentIndex() == 1 ? Tipo_incassi::Da_stornare : Tipo_incassi::Da_incassare;
    c.fatest = m_opzioni.fatest;
    return c;
}

void TFM_SEFATINC::Esegui()
{
    const Criteri_incassi c = Criteri();
    QString campo;
    const QString errore = Controllo_criteri_incassi(c, campo);
    if (!errore.isEmpty()) {
        Mostra_messaggio(errore);
        if (campo == u"AE_NUMFIN")
            AE_NUMFIN->setFocus();
        else
            ME_DATAINI->setFocus();
        return;
    }
    m_tipo = c.tipo;
    const bool incasso = m_tipo == Tipo_incassi::Da_incassare;
    DBG_FAT->setBands({{QStringLiteral(" Documento"), true},
                       {QStringLiteral("INCASSO GIA' EFFETTUATO")},
                       {QStringLiteral("SALDO")},
                       {incasso ? QStringLiteral("nuovo INCASSO") : QStringLiteral("storno INCASSO")},
                       {QStringLiteral("Cliente")},
                       {QStringLiteral("Pagamento")},
                       {QStringLiteral("Agente")},
                       {QString()}});
    if (QAbstractItemModel *m = DBG_FAT->model())
        m->setHeaderData(DBG_FAT->columnByName(QStringLiteral("DBG_FATSALDO")), Qt::Horizontal,
                         incasso ? QStringLiteral("da incassare") : QStringLiteral("da stornare"));
    int righe = 0;
    try {
        righe = Seleziona_incassi(d->archivi, d->lavoro, c, m_totali, Barra());
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        righe = -1;
    }
    if (righe <= 0) {
        if (righe == 0)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Documenti inesistenti con le selezioni impostate."));
        Azzera_variabili();
        return;
    }
    d->lavoro.SetOrder(1);
    d->lavoro.GoTop();
    DBG_FAT->attachTable(&d->lavoro);
    Mostra_risultato(dxTS_LISTA);
    DBG_FAT->goToRow(0, DBG_FAT->columnByName(QStringLiteral("DBG_FATIMPORTO")));
    DBG_FAT->setFocus();
}

void TFM_SEFATINC::Imposta_importo(uint32_t r, double importo, bool da_doppio_clic)
{
    Tabella &l = d->lavoro;
    l.Go(r);
    const double vecchio = l.GetDouble("IMPORTO");
    m_totali.importo = Arrotonda(2, m_totali.importo - Arrotonda(2, vecchio));
    l.ReplaceDouble("IMPORTO", importo);
    if (da_doppio_clic ? importo == 0 : importo != l.GetDouble("SALDO"))
        l.ReplaceDate("DATAINCEC", QDate());
    l.Commit();
    m_totali.importo = Arrotonda(2, m_totali.importo + Arrotonda(2, importo));
}

bool TFM_SEFATINC::Valida_cella(uint32_t r, const QString &campo, QString &testo)
{
    Tabella &l = d->lavoro;
    l.Go(r);
    if (campo == u"IMPORTO") {
        const double importo = Arrotonda(2, Stringa_in_numero(testo));
        if (l.GetTrimString("TIPODOC").toUpper() == u"N") {
            Mostra_messaggio(QStringLiteral(
                "ATTENZIONE ! Le Note di Credito devono essere stornate per intero con il click del mouse."));
            return false;
        }
        if (importo < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile inserire importi negativi"));
            return false;
        }
        if (importo > l.GetDouble("SALDO")) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire un importo maggiore del saldo"));
            return false;
        }
        Imposta_importo(r, importo, false);
        testo = QString::number(importo, 'f', 2);
        return true;
    }
    if (campo == u"DATAINCEC") {
        QString t = testo.trimmed();
        if (!t.isEmpty() && t != ui::DateEdit::kEmpty.trimmed()) {
            t = Completa_data(t);
            if (!QDate::fromString(t, QStringLiteral("dd.MM.yyyy")).isValid()) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! La data è errata."));
                return false;
            }
        }
        testo = t;
        return true;
    }
    return false;
}

void TFM_SEFATINC::Doppio_clic(uint32_t r)
{
    if (r == 0)
        return;
    Tabella &l = d->lavoro;
    l.Go(r);
    const double nuovo = l.GetDouble("IMPORTO") != 0 ? 0.0 : l.GetDouble("SALDO");
    Imposta_importo(r, nuovo, true);
    DBG_FAT->reload();
}

bool TFM_SEFATINC::TB_CONFERMAClick()
{
    Mostra_comando(TB_CONFERMA, false);
    DBG_FAT->attachTable(nullptr);
    const bool incasso = m_tipo == Tipo_incassi::Da_incassare;
    auto conferma = [this, incasso](int contati, double totale) {
        const QString testo =
            incasso ? QStringLiteral("ATTENZIONE !\n\nIncasso Documenti.\n\nImporto da incassare : ") +
                          importoTesto(totale) + QStringLiteral("\nDocumenti valutati : ") + QString::number(contati) +
                          QStringLiteral("\n\nConfermi la generazione incasso ?")
                    : QStringLiteral("ATTENZIONE !\n\nStorno Incasso Documenti.\n\nImporto da stornare : ") +
                          importoTesto(totale) + QStringLiteral("\n\nConfermi l'operazione di storno ?");
        if (Chiedi_conferma(testo, QStringLiteral(" Incassi/Storno "), 292) != Si)
            return false;
        if (m_opzioni.incpas.isEmpty())
            return true;
        QString digitata;
        if (!ui::prompts().input(QStringLiteral(" Incassi "),
                                 QStringLiteral("ATTENZIONE !\n\nInserire la password per eseguire l'operazione."),
                                 digitata, true))
            return false;
        if (Password_incassi_corrisponde(m_opzioni.incpas, digitata))
            return true;
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Password errata."));
        return false;
    };
    bool fatto = false;
    {
        SB_INFO->setPanelText(0, QStringLiteral(" Verifica dati in corso ..."));
        SB_INFO->setPanelText(1, QStringLiteral(" Attendere."));
        fatto = Registra_incassi(d->archivi, d->lavoro, m_tipo, m_opzioni.fatest, conferma, Barra());
        SB_INFO->setPanelText(0, QString());
        SB_INFO->setPanelText(1, QString());
    }
    if (!fatto) {
        d->lavoro.SetOrder(1);
        d->lavoro.GoTop();
        DBG_FAT->attachTable(&d->lavoro);
        Mostra_comando(TB_CONFERMA, true);
        DBG_FAT->setFocus();
        return false;
    }
    Mostra_messaggio(QStringLiteral("Aggiornamento effettuato."));
    TB_PRINTClick(true);
    Azzera_variabili();
    return true;
}

bool TFM_SEFATINC::TB_PRINTClick(bool dopo_registrazione)
{
    bool solo_importi = true;
    if (!dopo_registrazione)
        solo_importi = Messaggio_pulsanti(QStringLiteral("Tipo Lista"), QStringLiteral(" Incassi "),
                                          {QStringLiteral("Solo selezionati"), QStringLiteral("Tutti")}) == 1;
    report::Report &r = d->stampa;
    if (r.templateFileName.isEmpty() && !caricaModello(r))
        return false;
    const QString dal = ME_DATAINI->date().isValid() ? Data_testo(ME_DATAINI->date()) : QString();
    const QString al = ME_DATAFIN->date().isValid() ? Data_testo(ME_DATAFIN->date()) : QString();
    QString inte1;
    if (!dal.isEmpty() && !al.isEmpty())
        inte1 = QStringLiteral("-  periodo dal ") + dal + QStringLiteral(" al ") + al;
    else if (!dal.isEmpty())
        inte1 = QStringLiteral("-  periodo dal ") + dal;
    else if (!al.isEmpty())
        inte1 = QStringLiteral("-  periodo fino al ") + al;
    const int n1 = Stringa_in_intero(AE_NUMINI->text()), n2 = Stringa_in_intero(AE_NUMFIN->text());
    if (n1 > 0 && n2 > 0)
        inte1 = QStringLiteral("-  da n° ") + QString::number(n1) + QStringLiteral(" a n° ") + QString::number(n2);
    else if (n2 > 0)
        inte1 = QStringLiteral("-  fino a n° ") + QString::number(n2);
    else if (n1 > 0)
        inte1 = QStringLiteral("-  da n° ") + QString::number(n1);
    if (!ED_SIGLA->text().trimmed().isEmpty())
        inte1 += QStringLiteral("-  sigla : ") + ED_SIGLA->text().trimmed();
    Imposta_elemento_report(r, QStringLiteral("LBS_INTE1"), inte1, Elemento_label);
    Imposta_elemento_report(r, QStringLiteral("LBS_INTETIPO"),
                            LB_D_CLIENTE->text().isEmpty() ? QString()
                                                           : QStringLiteral("Cliente - ") + LB_D_CLIENTE->text(),
                            Elemento_label);
    Imposta_elemento_report(r, QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->dateText(), Elemento_label);
    Imposta_elemento_report(r, QStringLiteral("LBS_DATAREG"),
                            QStringLiteral("Registrazione del ") + Data_testo(QDate::currentDate()), Elemento_label);
    Imposta_elemento_report(r, QStringLiteral("LBS_TIPOINC"), QStringLiteral(" - "), Elemento_label);
    Imposta_elemento_report(r, QStringLiteral("LBS_CAUSALE"), QStringLiteral(" - "), Elemento_label);
    Imposta_elemento_report(r, QStringLiteral("LBS_IMPORTO"), QString(), Elemento_label);
    Imposta_elemento_report(r, QStringLiteral("LBS_NUMOPE"), QString(), Elemento_label);

    // The rows printed, in the grid's order.
    static const char *const kCampi[] = {"NUMERO",  "DATA", "SIGLA",  "MMCC",  "SSSS",    "RAG_SOC",  "PAGAMENTO",
                                         "DESCPAG", "TGEN", "INCTOT", "SALDO", "IMPORTO", "DATAINCEC"};
    QStringList colonne;
    for (const char *c : kCampi)
        colonne << QString::fromLatin1(c);
    report::MemoryPipeline righe(QStringLiteral("PP_STAMPA"), colonne);
    Tabella &l = d->lavoro;
    const bool in_griglia = DBG_FAT->table() != nullptr;
    DBG_FAT->attachTable(nullptr);
    for (l.GoTop(); !l.Eof(); l.Skip(1)) {
        if (solo_importi && l.GetDouble("IMPORTO") == 0)
            continue;
        std::vector<XValue> v;
        for (const char *c : kCampi) {
            char tipo = 'C';
            for (const DbfField &f : l.Fields())
                if (f.name == c)
                    tipo = f.type;
            if (tipo == 'N')
                v.push_back(XValue::number(l.GetDouble(c)));
            else if (tipo == 'D')
                v.push_back(l.GetDate(c).isValid() ? XValue::date(l.GetDate(c)) : XValue::text(QString()));
            else
                v.push_back(XValue::text(l.GetTrimString(c)));
        }
        righe.addRow(std::move(v));
    }
    Tabella &ditta = d->archivi.Ditta();
    ditta.Refresh();
    ditta.GoTop();
    auto pd = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
    r.attach(&righe);
    r.attach(pd.get());
    SB_INFO->setPanelText(0, QStringLiteral(" preparazione lista. Attendere ..."));
    QString errore;
    const bool ok = r.print(&errore);
    r.detach(&righe);
    r.detach(pd.get());
    SB_INFO->setPanelText(0, QString());
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(errore);
    if (in_griglia && !dopo_registrazione) {
        l.GoTop();
        DBG_FAT->attachTable(&l);
        DBG_FAT->goToRow(0);
    }
    return ok;
}

} // namespace vorn
