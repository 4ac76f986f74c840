/*
 * Prints the packaging types between two ends, by code or by description, without a grid. The
 * ordering combo drives the whole form: it decides the width of the two fields, the index order of
 * the lookups, the statement's condition and the report's tag, so these must agree.
 * CB_TIPOORDChange refills both ends when the ordering changes, Uscita_campo checks a changed end
 * when it is left, and Istruzione reads the two fields as they then stand.
 */
#include "reports/imballi_officina/u_ssimblis.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"

#include <QComboBox>

namespace vorn {

TFM_SSIMBLIS *FM_SSIMBLIS = nullptr;

TFM_SSIMBLIS::TFM_SSIMBLIS(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSIMBLIS"),
                    .titolo = QStringLiteral(" Lista Imballi"),
                    .esegui = QStringLiteral(" F10 Conferma"),
                    .pannelli = false,
                    .data_elaborazione = false,
                    .giro = false},
                   {.modello = QStringLiteral("Imballi - Lista.RTM"),
                    .griglia = false,
                    .attesa = QStringLiteral(" Selezione Imballi in corso ..."),
                    .errore_esclusivo = true}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_imballi(std::make_unique<Tabella>(QStringLiteral("IMBALLI")))
{
    setCentredOnScreen(true);
    setFixedBorder(true);
    TB_PULIZIA->setText(QStringLiteral("F4 Pulizia"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la lista"));
    CB_TIPOORD = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOORD"));
    Primo_campo_da(CB_TIPOORD);
    CB_TIPOORD->addItems({QStringLiteral("per codice"), QStringLiteral("per descrizione")});
    Riga(QStringLiteral("Tipo ordinamento"), {CB_TIPOORD, Image4});
    // Makes one end of the range, the field and its lookup button. The tag, 0 or 1, tells
    // BTR_CODICEClick which end the button belongs to.
    auto estremo = [this](const char *nome, const char *pulsante, int tag, ui::LookupButton *&b) {
        auto *e = new ui::CodeEdit(dxTS_DATI, QString::fromLatin1(nome), 50);
        e->setMinimumWidth(360);
        b = new ui::LookupButton(dxTS_DATI, QString::fromLatin1(pulsante));
        b->setToolTip(QStringLiteral("Ricerca il codice"));
        b->setFocusPolicy(Qt::NoFocus);
        b->setProperty("Tag", tag);
        QObject::connect(b, &QToolButton::clicked, this, [this, tag] { BTR_CODICEClick(tag == 1); });
        return e;
    };
    ED_CODICEINI = estremo("ED_CODICEINI", "BTR_CODICEINI", 0, BTR_CODICEINI);
    Riga(QStringLiteral("Codice iniziale"), {ED_CODICEINI, BTR_CODICEINI});
    ED_CODICEFIN = estremo("ED_CODICEFIN", "BTR_CODICEFIN", 1, BTR_CODICEFIN);
    Riga(QStringLiteral("Codice finale"), {ED_CODICEFIN, BTR_CODICEFIN});
    // Connected last: filling the empty combo moves its index from -1 to 0, and the handler would
    // then run before the two fields exist.
    QObject::connect(CB_TIPOORD, &QComboBox::currentIndexChanged, this, [this] { CB_TIPOORDChange(); });
    resize(560, 220);
    Archivi_mostra({&Ditta(), m_imballi.get()}, *m_catalogo);
}

TFM_SSIMBLIS::~TFM_SSIMBLIS() = default;

bool TFM_SSIMBLIS::Per_codice() const
{
    // A combo with no choice (-1) counts as by code.
    return CB_TIPOORD->currentIndex() != 1;
}

void TFM_SSIMBLIS::Azzera_variabili()
{
    {
        // Pulisci_form puts the combo back on its first item: one change only.
        const QSignalBlocker b(CB_TIPOORD);
        Lista_stampa::Azzera_variabili();
    }
    Ditta().Refresh();
    Ditta().GoTop();
    CB_TIPOORD->setCurrentIndex(0);
    // Called directly because setting the index to 0 sends no signal when it is 0 already, as it
    // is after the frame's reset.
    CB_TIPOORDChange();
    CB_TIPOORD->setFocus();
}

void TFM_SSIMBLIS::CB_TIPOORDChange()
{
    const bool codice = Per_codice();
    // The limit is set before the fields are filled: coming from codes, a limit still at 3 would
    // cut a description to its first three characters.
    for (QLineEdit *e : {static_cast<QLineEdit *>(ED_CODICEINI), static_cast<QLineEdit *>(ED_CODICEFIN)})
        e->setMaxLength(codice ? 3 : 50);
    Estremi(*m_imballi, codice ? 1 : 2, codice ? "CODICE" : "IMBALLO", ED_CODICEINI, ED_CODICEFIN);
    // The fields hold upper case only: the range compares upper-cased keys.
    for (QLineEdit *e : {static_cast<QLineEdit *>(ED_CODICEINI), static_cast<QLineEdit *>(ED_CODICEFIN)})
        e->setText(e->text().toUpper());
}

void TFM_SSIMBLIS::Uscita_campo(QWidget *w, bool cambiato)
{
    if (!cambiato || (w != ED_CODICEINI && w != ED_CODICEFIN))
        return;
    auto *e = static_cast<QLineEdit *>(w);
    Codice_cercato c{.codice = e->text(), .tabella = m_imballi.get(), .ordine = Per_codice() ? 1 : 2};
    // A blank end skips the search and opens the list at once; a text for which the search finds
    // nothing opens it too.
    if (e->text().trimmed().isEmpty() || Cerca_imballo(c) <= 0)
        BTR_CODICEClick(w == ED_CODICEFIN);
}

void TFM_SSIMBLIS::BTR_CODICEClick(bool fine)
{
    QLineEdit *e = fine ? static_cast<QLineEdit *>(ED_CODICEFIN) : static_cast<QLineEdit *>(ED_CODICEINI);
    Codice_cercato c{
        .codice = e->text().trimmed(), .lista = true, .tabella = m_imballi.get(), .ordine = Per_codice() ? 1 : 2};
    // When the list gives no choice the field is emptied, so the text that was there does not stay
    // as an end of the range.
    if (Cerca_imballo(c) > 0)
        e->setText(Per_codice() ? c.codice_trovato.trimmed() : c.descrizione.trimmed());
    else
        e->clear();
    e->setFocus();
}

void TFM_SSIMBLIS::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    sql = QStringLiteral("SELECT IMBALLI.* FROM IMBALLI IMBALLI ");
    // Both ends are included and are bound as values. By description the comparison is on upper
    // case, and CASSA GRANDE falls outside a final CASSA, since the longer text sorts after it.
    if (Per_codice())
        sql += QStringLiteral("WHERE (IMBALLI.CODICE>=?1) AND (IMBALLI.CODICE<=?2) ORDER BY IMBALLI.CODICE");
    else
        sql += QStringLiteral("WHERE (UPPER(IMBALLI.IMBALLO)>=?1) AND (UPPER(IMBALLI.IMBALLO)<=?2) "
                              "ORDER BY UPPER(IMBALLI.IMBALLO)");
    valori = {SqlValue::text(ED_CODICEINI->text().trimmed().toStdString()),
              SqlValue::text(ED_CODICEFIN->text().trimmed().toStdString())};
}

std::vector<std::pair<QString, QString>> TFM_SSIMBLIS::Etichette() const
{
    return {{QStringLiteral("LBS_INTE1"), QStringLiteral("Codice iniziale: ") + ED_CODICEINI->text().trimmed() +
                                              QStringLiteral(" - Codice finale : ") + ED_CODICEFIN->text().trimmed()}};
}

int TFM_SSIMBLIS::Tag() const
{
    // 1 by code, 2 by description: the same numbers as the index orders used in the lookups.
    return CB_TIPOORD->currentIndex() + 1;
}

std::unique_ptr<report::Pipeline> TFM_SSIMBLIS::Pipeline_designer()
{
    // The designer gets the whole table in the chosen order; the range in the fields is not
    // applied.
    m_imballi->Refresh();
    m_imballi->SetOrder(Per_codice() ? 1 : 2);
    m_imballi->GoTop();
    return report::tablePipeline(QStringLiteral("PP_STAMPA"), *m_imballi);
}

} // namespace vorn
