#include "batch/u_semezvli.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/variazione_listino_mezzi.h"
#include "platform/ui/controls.h"

#include <QComboBox>

#include <algorithm>

namespace vorn {

TFM_SEMEZVLI *FM_SEMEZVLI = nullptr;

namespace {

QComboBox *combo(QWidget *pagina, const char *nome, const QStringList &voci, const QString &suggerimento = {})
{
    auto *c = new ui::ComboBox(pagina, QString::fromLatin1(nome));
    c->addItems(voci);
    c->setToolTip(suggerimento);
    c->setMinimumContentsLength(int(std::max_element(voci.begin(), voci.end(), [](const QString &a, const QString &b) {
                                        return a.size() < b.size();
                                    })->size()));
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

ui::AlignEdit *numero(QWidget *pagina, const char *nome, int decimali, int lunghezza, const QString &suggerimento = {})
{
    auto *e = new ui::AlignEdit(pagina, QString::fromLatin1(nome));
    e->setNumDec(decimali);
    e->setMaxLength(lunghezza);
    e->setNegativo(true);
    e->setToolTip(suggerimento);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(lunghezza + 1, QLatin1Char('9'))));
    return e;
}

} // namespace

TFM_SEMEZVLI::TFM_SEMEZVLI(QWidget *owner)
    : Lavoro_articoli(owner,
                      {.nome = QStringLiteral("FM_SEMEZVLI"), .titolo = QStringLiteral("Mezzi - Variazione Listino")},
                      {.mezzi = true,
                       .ordini = 2,
                       .fornitore_forab = true,
                       .intervallo_memorizzato = false,
                       .lista_fornitori = Selezione_articoli::Impostazioni::Lista_fornitori::Codici_contabili}),
      m_iva(std::make_unique<Tabella>(QStringLiteral("TAB_IVA")))
{
    QWidget *pagina = Pannello().CB_TIPOORD->parentWidget();
    CB_AGGIORNA1 =
        combo(pagina, "CB_AGGIORNA1",
              {QString(), QStringLiteral("normale"), QStringLiteral("ivato"), QStringLiteral("costo ultimo")});
    CB_LISTINO1 =
        combo(pagina, "CB_LISTINO1",
              {QStringLiteral("Listino normale"), QStringLiteral("Listino ivato"), QStringLiteral("Costo Ultimo"),
               QStringLiteral("Costo Medio"), QStringLiteral("Costo Vecchio"), QStringLiteral("Costo Ordinato")},
              QStringLiteral("Seleziona il dato da cui partire"));
    AE_LISTINO1 = numero(pagina, "AE_LISTINO1", 4, 15, QStringLiteral("Selezionare l'importo per la variazione"));
    AE_RICARICO1 = numero(pagina, "AE_RICARICO1", 5, 12);
    CB_TIPORIC1 = combo(pagina, "CB_TIPORIC1",
                        {QStringLiteral("P"), QStringLiteral("R"), QStringLiteral("M"), QStringLiteral("D")});
    CB_DECIMALI1 = combo(pagina, "CB_DECIMALI1", {QStringLiteral("Zero"), QStringLiteral("1"), QStringLiteral("2")});
    CB_ARROTONDA1 = combo(pagina, "CB_ARROTONDA1",
                          {QStringLiteral("Matematico"), QStringLiteral("Per eccesso"), QStringLiteral("Per difetto")});
    Riga(QStringLiteral("Aggiorna Listino"), {CB_AGGIORNA1});
    Riga(QStringLiteral("Preleva da"), {CB_LISTINO1});
    Riga(QStringLiteral("Importo variazione"), {AE_LISTINO1});
    Riga(QStringLiteral("% variazione"), {AE_RICARICO1});
    Riga(QStringLiteral("Tipo"), {CB_TIPORIC1});
    Riga(QStringLiteral("Arrotondamento decimali"), {CB_DECIMALI1});
    Riga(QStringLiteral("Tipo arrotondamento"), {CB_ARROTONDA1});
    QObject::connect(CB_AGGIORNA1, &QComboBox::currentIndexChanged, this, [this] { CB_AGGIORNAChange(); });
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma Variazione"));
    // The models locked whole for the job.
    Imposta_tabelle(Apertura::Condivisa, {}, {&Tabella_pannello()});
}

TFM_SEMEZVLI::~TFM_SEMEZVLI() = default;

std::vector<Tabella *> TFM_SEMEZVLI::Tabelle()
{
    return {m_iva.get()};
}

void TFM_SEMEZVLI::Azzera_variabili()
{
    Lavoro_articoli::Azzera_variabili();
    CB_AGGIORNA1->setCurrentIndex(0);
    CB_AGGIORNAChange();
}

void TFM_SEMEZVLI::CB_AGGIORNAChange()
{
    const int t = CB_AGGIORNA1->currentIndex();
    const bool attiva = t > 0;
    for (QWidget *w : std::initializer_list<QWidget *>{CB_LISTINO1, AE_LISTINO1, AE_RICARICO1, CB_TIPORIC1,
                                                       CB_DECIMALI1, CB_ARROTONDA1})
        w->setEnabled(attiva);
    AE_LISTINO1->clear();
    AE_RICARICO1->clear();
    if (!attiva) {
        for (QComboBox *c : {CB_LISTINO1, CB_TIPORIC1, CB_DECIMALI1, CB_ARROTONDA1})
            c->setCurrentIndex(-1);
        return;
    }
    // "normale", "ivato", "costo ultimo" start from the same field.
    CB_LISTINO1->setCurrentIndex(t - 1);
    CB_TIPORIC1->setCurrentIndex(0);
    CB_DECIMALI1->setCurrentIndex(2);
    CB_ARROTONDA1->setCurrentIndex(0);
}

void TFM_SEMEZVLI::Lavoro(int)
{
    auto ferma = [this](QWidget *w, const QString &testo) {
        Ferma_senza_azzeramento();
        if (!testo.isEmpty())
            Mostra_messaggio(testo);
        w->setFocus();
    };
    const int t = CB_AGGIORNA1->currentIndex();
    if (t <= 0)
        return ferma(CB_AGGIORNA1, QStringLiteral("ATTENZIONE ! Selezionare il Listino da Variare"));
    const double importo = AE_LISTINO1->value(), percentuale = AE_RICARICO1->value();
    if (importo != 0 && percentuale != 0) {
        const QString testa = t == 3 ? QStringLiteral("ATTENZIONE ! Per il Costo Ultimo\n\n")
                                     : QStringLiteral("ATTENZIONE ! Per il Listino ") + CB_AGGIORNA1->currentText() +
                                           QStringLiteral("\n\n");
        return ferma(AE_LISTINO1,
                     testa +
                         QStringLiteral("Impossibile selezionare l'importo o la % di variazione\ncontemporaneamente."));
    }
    const auto tipo = Tipo_variazione(std::max(CB_TIPORIC1->currentIndex(), 0));
    // A margin of 100 % or more has no selling price.
    if (tipo == Tipo_variazione::Ricarico && importo == 0 && percentuale > 99)
        return ferma(AE_RICARICO1,
                     QStringLiteral("ATTENZIONE ! Non è possibile inserire una % di ricarico maggiore di 99"));

    std::vector<uint32_t> record;
    Barra()->mostra(QStringLiteral(" Selezione Mezzi in corso ..."));
    if (!Record_lavoro(record, Errore_sql::Esclusivo))
        return;
    if (!Conferma(QStringLiteral("ATTENZIONE !\n\nVerranno effettuate variazioni per ") +
                      QString::number(record.size()) + QStringLiteral(" mezzi.\n\nConfermi ?"),
                  QStringLiteral(" Mezzi "))) {
        Azzera_variabili();
        return;
    }
    Barra()->mostra(QStringLiteral(" Verifica LOCK Tabelle in corso. Attendere ..."));
    if (!Ok_Lock(true)) {
        Azzera_variabili();
        return;
    }
    const Esito_variazione_mezzi e =
        Varia_listino_mezzi(Tabella_pannello(), *m_iva, record,
                            {.bersaglio = Listino_mezzo(t),
                             .origine = CB_LISTINO1->currentIndex(),
                             .variazione = {.importo = importo,
                                            .percentuale = percentuale,
                                            .tipo = tipo,
                                            .decimali = std::max(CB_DECIMALI1->currentIndex(), 0),
                                            .arrotonda = Arrotondamento(std::max(CB_ARROTONDA1->currentIndex(), 0))},
                             .titolo = QStringLiteral(" Variazione Listino"),
                             .stato = QStringLiteral(" Variazione Listino in corso. Attendere ..."),
                             .domanda = QStringLiteral("Si vuole abbandonare ?")},
                            Barra());
    Ok_Lock(false);
    if (e.errore) {
        if (!e.testo_errore.isEmpty())
            Mostra_messaggio(Messaggio_sql(Errore_sql::Esecuzione, e.testo_errore));
    } else {
        if (!e.senza_aliquota.isEmpty())
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice IVA inesistente o senza aliquota.\n\nMezzi non "
                                            "variati :\n") +
                             e.senza_aliquota.join(QLatin1Char('\n')));
        Mostra_messaggio(e.abbandonato ? QStringLiteral("ATTENZIONE ! Variazione Listino parzialmente effettuata.")
                                       : QStringLiteral("ATTENZIONE ! Variazione Listino terminata."));
    }
    Azzera_variabili();
}

} // namespace vorn
