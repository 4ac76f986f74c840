/*
 * Prints the carriers whose names lie between two names given on the form. Showing the form opens
 * the archives and fills both ends through the reset; leaving a changed end checks that the name
 * exists and opens the list if it does not. The query and the printed range line both read the two
 * edits directly, so the edits are the only record of the selection. The reset, the check and the
 * list share one table object, so the check and the list refresh it and set its order before
 * seeking.
 */
#include "reports/u_ssvetana.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/liste/liste.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"

namespace vorn {

TFM_SSVETANA *FM_SSVETANA = nullptr;

// The tables are created here but opened in formShow. Layout_interno is static, so its address can
// go to the base class before this object is built.
TFM_SSVETANA::TFM_SSVETANA(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSVETANA"),
                    .titolo = QStringLiteral(" Vettori - Lista"),
                    .esegui = QStringLiteral(" F10 Conferma"),
                    .pannelli = false,
                    .data_elaborazione = false,
                    .giro = false},
                   {.modello = QStringLiteral("Vettori - Lista.RTM"),
                    .personale = false,
                    .griglia = false,
                    .attesa = QStringLiteral(" Selezione Vettori in corso ..."),
                    .vuoto = QStringLiteral("ATTENZIONE ! Vettori inesistenti con le selezioni impostate."),
                    .errore_esclusivo = true,
                    .margini = true,
                    .interno = &TFM_SSVETANA::Layout_interno}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_vettori(std::make_unique<Tabella>(QStringLiteral("VETTORI")))
{
    TB_PULIZIA->setText(QStringLiteral(" F4 Pulizia"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la stampa"));
    // Builds one end of the range. The button is handed back through the reference, while the
    // click handler copies the flag by value because it outlives this call.
    auto estremo = [this](const char *nome, const char *pulsante, bool fine, ui::LookupButton *&b) {
        auto *e = new ui::CodeEdit(dxTS_DATI, QString::fromLatin1(nome), 30);
        e->setMinimumWidth(300);
        b = new ui::LookupButton(dxTS_DATI, QString::fromLatin1(pulsante));
        b->setToolTip(QStringLiteral("Ricerca il codice"));
        // A button that takes no focus leaves it in the edit when clicked, so the click does not
        // first trigger the edit's exit check.
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, this, [this, fine] { BTR_CODICEClick(fine); });
        return e;
    };
    ED_CODICEINI = estremo("ED_CODICEINI", "BTR_CODICEINI", false, BTR_CODICEINI);
    Riga(QStringLiteral("Codice iniziale"), {ED_CODICEINI, BTR_CODICEINI, Image4});
    ED_CODICEFIN = estremo("ED_CODICEFIN", "BTR_CODICEFIN", true, BTR_CODICEFIN);
    Riga(QStringLiteral("Codice finale"), {ED_CODICEFIN, BTR_CODICEFIN});
    resize(560, 200);
}

TFM_SSVETANA::~TFM_SSVETANA() = default;

QByteArray TFM_SSVETANA::Layout_interno()
{
    Layout_stampa l;
    l.titolo = QStringLiteral("LISTA VETTORI");
    l.orizzontale = true;
    // The second entry of each column is a field of the query's result. LUOGO is not a table field
    // but the alias built in Istruzione, so the two names must change together.
    l.colonne = {{QStringLiteral("Cod."), QStringLiteral("CODICE"), 10, QStringLiteral("@ZE 9999"), true},
                 {QStringLiteral("Nominativo"), QStringLiteral("NOMINATIVO"), 42},
                 {QStringLiteral("Indirizzo"), QStringLiteral("INDIRIZZO"), 38},
                 {QStringLiteral("C.a.p. - Localita' - Provincia"), QStringLiteral("LUOGO"), 42},
                 {QStringLiteral("Partita IVA"), QStringLiteral("COD_PARTIV"), 20},
                 {QStringLiteral("Codice Fiscale"), QStringLiteral("COD_FISCAL"), 28},
                 {QStringLiteral("Status"), QStringLiteral("STATUS"), 10},
                 {QStringLiteral("Telefono"), QStringLiteral("TELEFONO"), 22},
                 {QStringLiteral("Fax"), QStringLiteral("TELEFAX"), 22},
                 {QStringLiteral("Limite Spese"), QStringLiteral("LIMITE"), 20, QStringLiteral("#,0.00"), true},
                 {QStringLiteral("% Maggi.zione"), QStringLiteral("MAGGIORAZI"), 13, QStringLiteral("#0.00"), true}};
    return Layout_stampa_xml(l);
}

bool TFM_SSVETANA::formShow()
{
    // Ditta is opened along with the carriers because the reset refreshes it and moves it to its
    // first record. On failure the form stops before the reset touches a closed table.
    if (!Apri_archivi(false, {&Ditta(), m_vettori.get()}, {}, *m_catalogo, true))
        return false;
    Azzera_variabili();
    return true;
}

QWidget *TFM_SSVETANA::Primo_campo() const
{
    return ED_CODICEINI;
}

void TFM_SSVETANA::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    Ditta().Refresh();
    Ditta().GoTop();
    // The ends are taken in order 1 on NOMINATIVO, the same order in which the exit check and the
    // list seek.
    Estremi(*m_vettori, 1, "NOMINATIVO", ED_CODICEINI, ED_CODICEFIN);
    ED_CODICEINI->setFocus();
}

void TFM_SSVETANA::Uscita_campo(QWidget *w, bool cambiato)
{
    if (!cambiato || (w != ED_CODICEINI && w != ED_CODICEFIN))
        return;
    auto *e = static_cast<QLineEdit *>(w);
    Tabella &t = *m_vettori;
    t.Refresh();
    t.SetOrder(1);
    const QString nome = e->text().trimmed().toUpper();
    // The key is padded to 30, the length given to the edits, and the name found is then compared
    // in full: ROSSI is not accepted on the strength of ROSSI MARIO. An empty field also leads to
    // the list.
    if (nome.isEmpty() || !t.Seek(nome.leftJustified(30)) || t.GetTrimString("NOMINATIVO").toUpper() != nome)
        BTR_CODICEClick(w == ED_CODICEFIN);
}

void TFM_SSVETANA::BTR_CODICEClick(bool fine)
{
    QLineEdit *e = fine ? static_cast<QLineEdit *>(ED_CODICEFIN) : static_cast<QLineEdit *>(ED_CODICEINI);
    Tabella &t = *m_vettori;
    t.Refresh();
    t.SetOrder(1);
    // With soft seek a missing name lands on the next one in order. Among BIANCHI, ROSSI and
    // VERDI, typing NERI opens the list on ROSSI, while ZETA runs past the end and starts again
    // from BIANCHI.
    t.SetSoftSeek(true);
    if (!t.Seek(e->text().trimmed().toUpper()) && t.Eof())
        t.GoTop();
    // Soft seek is switched off again because Uscita_campo needs exact seeks on this same table.
    t.SetSoftSeek(false);
    // Leaving the list without a choice, or having no carriers at all, clears the edit, so a name
    // that was not found does not stay in the range.
    if (Apri_lista(t, {.titolo = QStringLiteral("Vettore"), .colonne = Colonne_nominativi()}) && !t.Eof())
        e->setText(t.GetTrimString("NOMINATIVO"));
    else
        e->clear();
    e->setFocus();
}

void TFM_SSVETANA::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    // Both ends are included, and a lower name that sorts after the upper one selects nothing.
    // LUOGO joins postcode, town and province: 20100, MILANO and MI give "20100 MILANO MI". The
    // outer LTRIM removes the leading blank left when the postcode is empty.
    sql = QStringLiteral("SELECT VETTORI.*, LTRIM(TRIM(VETTORI.CAP) || ' ' || TRIM(VETTORI.LOCALITA) || ' ' || "
                         "VETTORI.PROVINCIA) AS LUOGO FROM VETTORI VETTORI "
                         "WHERE (UPPER(VETTORI.NOMINATIVO)>=?1) AND (UPPER(VETTORI.NOMINATIVO)<=?2) "
                         "ORDER BY UPPER(VETTORI.NOMINATIVO)");
    valori = {SqlValue::text(ED_CODICEINI->text().trimmed().toStdString()),
              SqlValue::text(ED_CODICEFIN->text().trimmed().toStdString())};
}

std::vector<std::pair<QString, QString>> TFM_SSVETANA::Etichette() const
{
    // Read from the same edits as the query, so the range printed is the range selected, for
    // example "Da codice : BIANCHI a codice : VERDI".
    return {{QStringLiteral("LBS_INTE1"), QStringLiteral("Da codice : ") + ED_CODICEINI->text().trimmed() +
                                              QStringLiteral(" a codice : ") + ED_CODICEFIN->text().trimmed()}};
}

} // namespace vorn
