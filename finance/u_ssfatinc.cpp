#include "finance/u_ssfatinc.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/senza_zeri.h"
#include "lib/incassi/incassi_per_data.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "selezioni/lista_selezione.h"

#include <QComboBox>
#include <QLocale>
#include <QVBoxLayout>

namespace vorn {

TFM_SSFATINC *FM_SSFATINC = nullptr;

namespace {

const QString kModello_incassi_data = QStringLiteral("Documenti - Incasso Fatture.RTM");

QByteArray layoutIncassiData()
{
    const QString importo = QStringLiteral("#,0.00;-#,0.00; ");
    return Layout_stampa_xml({.titolo = QStringLiteral("LISTA INCASSO FATTURE"),
                              .colonne = {{QStringLiteral("numero"), QStringLiteral("NUMERO"), 16, {}, true, true},
                                          {QStringLiteral("data"), QStringLiteral("DATA"), 20},
                                          {QStringLiteral("incasso"), QStringLiteral("DATAINCEC"), 20},
                                          {QStringLiteral("a giorni"), QStringLiteral("DIFDATE"), 14, {}, true},
                                          {QStringLiteral("documento"), QStringLiteral("TGEN"), 26, importo, true},
                                          {QStringLiteral("merce agente"), QStringLiteral("TMERA"), 26, importo, true},
                                          {QStringLiteral("provvigione"), QStringLiteral("TPROV"), 26, importo, true},
                                          {QStringLiteral("% prov.media"), QStringLiteral("PROMEDIA"), 18,
                                           QStringLiteral("#0.##"), true, true},
                                          {QStringLiteral("cliente"), QStringLiteral("RAG_SOC"), 60},
                                          {QStringLiteral("agente"), QStringLiteral("NOMINATIVO"), 50}},
                              .orizzontale = true,
                              .totale = QStringLiteral("TGEN")});
}

} // namespace

QString Testo_percentuale(double x)
{
    if (Arrotonda(2, x) == 0)
        return QString();
    QString t = QLocale(QLocale::Italian).toString(Arrotonda(2, x), 'f', 2);
    t.remove(QLocale(QLocale::Italian).groupSeparator());
    return Senza_zeri_decimali(t) + u'%';
}

struct TFM_SSFATINC::Impl
{
    Tabella clienti{QStringLiteral("CLIENTI")}, agenti{QStringLiteral("AGENTI")};
    Tabella areedit{QStringLiteral("AREEDIT")}, catalogo{QStringLiteral("TABM2")};
    int anno = 0;
};

TFM_SSFATINC::TFM_SSFATINC(QWidget *owner)
    : Lista_incassi(owner,
                    {.nome = QStringLiteral("FM_SSFATINC"),
                     .titolo = QStringLiteral(" Documenti - Incassi"),
                     .esegui = QStringLiteral(" F10 - Conferma")},
                    {.modello = kModello_incassi_data,
                     .interno = &layoutIncassiData,
                     .excel = QStringLiteral("Documenti - Incassi")}),
      d(std::make_unique<Impl>())
{
    Date_incasso(QStringLiteral("Da data incasso"), QStringLiteral("A data incasso"));
    Campi_cliente(&d->clienti);
    Campi_agente(&d->agenti);
    CB_SELEZIONE = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_SELEZIONE"));
    CB_SELEZIONE->addItems({QStringLiteral("Data incasso"), QStringLiteral("Agente + Data incasso"),
                            QStringLiteral("Cliente + Data incasso")});
    Riga(QStringLiteral("Tipo lista per"), {CB_SELEZIONE});
    Pulsante_modello_incassi();

    Comandi_incassi(QStringLiteral(" Esegue la stampa"));

    QVBoxLayout *pagina = Pagina_incassi();
    const QString g = QStringLiteral("DBG_FAT");
    const QString importo = QStringLiteral("@ZE 999.999.999.999,99");
    std::vector<ui::GridColumn> c;
    c.push_back(Colonna_lista(g, "DATAINCEC", QStringLiteral("Data Incasso"), 0, 'D', 80));
    c.push_back(Colonna_lista(g, "NUMERO", QStringLiteral("Numero"), 0, 'N', 60, QStringLiteral("@ZE 999999")));
    c.push_back(Colonna_lista(g, "DATA", QStringLiteral("Data"), 0, 'D', 80));
    c.push_back(Colonna_lista(g, "DIFDATE", QStringLiteral("Incassata a GG"), 0, 'N', 70, QStringLiteral("@Z 9999")));
    c.back().footerSummary = c.back().groupSummary = ui::Summary::Average;
    c.back().summaryText = [](double x) { return QStringLiteral("med=") + QString::number(qRound64(x)); };
    for (const auto &[campo, titolo] :
         {std::pair{"TGEN", "documento"}, std::pair{"TMERA", "merce agente"}, std::pair{"TPROV", "provvigione"}}) {
        c.push_back(Colonna_lista(g, campo, QString::fromLatin1(titolo), 1, 'N', 110, importo));
        Piede_somma(c.back());
    }
    const int tmera = int(c.size()) - 2, tprov = int(c.size()) - 1;
    c.push_back(Colonna_lista(g, "PROMEDIA", QStringLiteral("prov. media"), 1, 'N', 70));
    c.back().getText = [](const QVariant &v) { return Testo_percentuale(v.toDouble()); };
    c.back().footerSummary = c.back().groupSummary = ui::Summary::Computed;
    c.back().summaryFromSums = [tmera, tprov](const std::function<double(int)> &somma) -> QVariant {
        const double p = Provvigione_media_somme(somma(tprov), somma(tmera));
        return p == 0 ? QVariant() : QVariant(p);
    };
    c.back().summaryText = [](double x) { return Testo_percentuale(x); };
    c.back().footerColor = Colore_piede_rapporto();
    c.back().footerBold = true;
    c.push_back(Colonna_lista(g, "RAG_SOC", QStringLiteral("Cliente"), 2, 'C', 240));
    c.push_back(Colonna_lista(g, "NOMINATIVO", QStringLiteral("Agente"), 2, 'C', 200));
    for (ui::GridColumn &x : c) {
        x.groupColor = Colore_piede_rapporto();
        x.groupBold = true;
    }
    Imposta_lista(std::make_unique<Lista_selezione>(dxTS_LISTA, g, std::move(c),
                                                    std::vector<ui::GridBand>{{QStringLiteral(" LISTA INCASSI")},
                                                                              {QStringLiteral("TOTALI")},
                                                                              {QStringLiteral("Altre info")}}),
                  pagina);
    onClose([this] {
        m_lista->Svuota();
        for (Tabella *t : {&d->clienti, &d->agenti, m_ditta.get(), &d->areedit, &d->catalogo})
            if (t->IsOpen())
                t->Close();
    });
}

TFM_SSFATINC::~TFM_SSFATINC()
{
    finishClose();
}

bool TFM_SSFATINC::formShow()
{
    if (!Apri_archivi(false, {&d->agenti, &d->areedit, &d->clienti, m_ditta.get()}, {}, d->catalogo, true))
        return false;
    Carica_modello();
    Azzera_variabili();
    return true;
}

void TFM_SSFATINC::Azzera_variabili()
{
    m_lista->Svuota();
    Form_selezione::Azzera_variabili();
    m_ditta->GoTop();
    d->anno = m_ditta->IsOpen() && !m_ditta->Eof() ? m_ditta->GetInteger("DI_ANNOLAV") : 0;
    if (d->anno <= 0)
        d->anno = Sessione_corrente().Anno_lavoro;
}

void TFM_SSFATINC::Esegui()
{
    const QString da = ME_DATAINI->isEmptyDate() ? QString() : Data_in_aaaammgg(ME_DATAINI->dateText());
    const QString a = ME_DATAFIN->isEmptyDate() ? QString() : Data_in_aaaammgg(ME_DATAFIN->dateText());
    // Compared as text: a first date with no last one is refused.
    if (da.leftJustified(8, u' ') > a.leftJustified(8, u' ')) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione date errata."));
        ME_DATAINI->setFocus();
        return;
    }
    Criteri_incassi_data c;
    c.dal = ME_DATAINI->date();
    c.al = ME_DATAFIN->date();
    c.agente = Agente() > 0 ? Agente() : 0;
    if (Mmcc() > 0 && Ssss() > 0) {
        c.mmcc = Mmcc();
        c.ssss = Ssss();
    }
    c.tipo_lista = CB_SELEZIONE->currentIndex();
    std::vector<Riga_incasso_data> righe;
    const Esito_incassi_data e = Seleziona_incassi_per_data(c, d->anno, righe, Barra());
    if (e.stato == Esito_incassi_data::Archivio_mancante) {
        Mostra_messaggio(e.messaggio);
        ME_DATAINI->setFocus();
        return;
    }
    if (e.stato == Esito_incassi_data::Errore) {
        Mostra_messaggio(e.messaggio);
        Azzera_variabili();
        return;
    }
    if (righe.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Documenti inesistenti con le selezioni impostate."));
        Azzera_variabili();
        return;
    }
    std::vector<ui::RowsetModel::Row> r;
    r.reserve(righe.size());
    for (const Riga_incasso_data &x : righe)
        r.push_back({0,
                     {x.data_incasso.isValid() ? QVariant(x.data_incasso) : QVariant(), x.numero,
                      x.data.isValid() ? QVariant(x.data) : QVariant(), x.giorni, x.tgen, x.tmera, x.tprov, x.media,
                      x.rag_soc, x.nominativo}});
    std::vector<int> gruppi;
    if (c.tipo_lista == 1)
        gruppi = {m_lista->Colonna(QStringLiteral("NOMINATIVO"))};
    else if (c.tipo_lista == 2)
        gruppi = {m_lista->Colonna(QStringLiteral("RAG_SOC"))};
    Mostra_risultato(dxTS_LISTA);
    m_lista->Carica(std::move(r), gruppi);
    m_lista->griglia->setFocus();
}

bool TFM_SSFATINC::TB_LISTAClick()
{
    if (!Risultato())
        return false;
    report::Report &r = *m_stampa;
    r.layout().tag = CB_SELEZIONE->currentIndex();
    auto righe = m_lista->Pipeline(QStringLiteral("PP_STAMPA"));
    const bool ok =
        Stampa_lista(r, *righe, *m_ditta,
                     {{QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->dateText()},
                      {QStringLiteral("LBS_PERIODO"), Testo_periodo(ME_DATAINI->date(), ME_DATAFIN->date())}},
                     true);
    Ripristino_griglia(m_lista->griglia);
    return ok;
}

} // namespace vorn
