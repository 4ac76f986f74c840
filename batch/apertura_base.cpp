/*
 * Builds the shared input page of the opening-movement jobs and holds the checks those jobs can
 * call. The constructor lays out the fields, the derived form registers its tables through
 * Tabelle_apertura, and Azzera_variabili brings the input back to its defaults. Leaving a changed
 * field leads from exitEdit to the date completion or to Cerca_causale_campo, the one place where
 * m_causale gets a value other than 0. A check that finds wrong input goes through Ferma, which
 * keeps what was typed and puts the focus on the field to correct.
 */
#include "batch/apertura_base.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/services.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vorn {

// m_campi copies the structure but not the text of the two filters, which stay plain pointers read
// at each causal search: they must live as long as the form, as string literals do.
Apertura_base::Apertura_base(QWidget *owner, const Impostazioni &impostazioni, const Campi &campi)
    : Lavoro_base(owner, impostazioni), m_campi(campi)
{
    auto *pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("dxTS_DATI"));
    auto *righe = new QFormLayout(pagina);
    auto riga = [righe](const QString &titolo, std::initializer_list<QWidget *> controlli) {
        auto *h = new QHBoxLayout();
        for (QWidget *c : controlli)
            h->addWidget(c);
        h->addStretch();
        righe->addRow(titolo, h);
        return h;
    };
    ME_DATA = new ui::DateEdit(pagina, QStringLiteral("ME_DATA"));
    riga(QStringLiteral("Data registrazione"), {ME_DATA});
    AE_CODCAUSA = new ui::AlignEdit(pagina, QStringLiteral("AE_CODCAUSA"));
    AE_CODCAUSA->setMaxLength(3);
    AE_CODCAUSA->setNegativo(false);
    BTR_CAUSALE = new ui::LookupButton(pagina, QStringLiteral("BTR_CAUSALE"));
    BTR_CAUSALE->setToolTip(QStringLiteral("Ricerca la causale"));
    connect(BTR_CAUSALE, &QToolButton::clicked, this, [this] { BTR_CAUSALEClick(); });
    LB_D_CAUSALE = new ui::DescLabel(pagina, QStringLiteral("LB_D_CAUSALE"));
    LB_D_CAUSALE->setMinimumWidth(ui::widthForChars(LB_D_CAUSALE, 30));
    riga(QStringLiteral("Causale"), {AE_CODCAUSA, BTR_CAUSALE, LB_D_CAUSALE});
    // Has to run before the next line, which puts DE_AREAPRE and BTR_AREAPRE in a row.
    Campo_area_prelevamento(pagina, DE_AREAPRE, BTR_AREAPRE, [this] { BTR_AREAPREClick(); });
    m_riga_area = riga(QStringLiteral("Area prelevamento"), {DE_AREAPRE, BTR_AREAPRE});
    CB_COSTO = new ui::ComboBox(pagina, QStringLiteral("CB_COSTO"));
    CB_COSTO->addItems(campi.costi);
    riga(campi.etichetta_costo, {CB_COSTO});
    Corpo()->addWidget(pagina);
    Corpo()->addStretch();
}

// Keeps addresses only: the derived form must keep both tables alive while this form can use them.
// Until this call a reset leaves m_depositi false.
void Apertura_base::Tabelle_apertura(Tabella &causamag, Tabella &tab_mag)
{
    m_causamag = &causamag;
    m_tab_mag = &tab_mag;
}

void Apertura_base::Azzera_variabili()
{
    // The earlier value is put back at the end, so a reset started inside another one does not
    // switch the exit checks on too soon. While the flag is set, exitEdit ignores the focus
    // changes made here.
    const bool prima = m_azzeramento;
    m_azzeramento = true;
    Lavoro_base::Azzera_variabili();
    m_causale = 0;
    AE_CODCAUSA->clear();
    LB_D_CAUSALE->clear();
    DE_AREAPRE->clear();
    CB_COSTO->setCurrentIndex(0);
    m_depositi = false;
    // The setting is read from record 1 of TAB_MAG, where S or s turns deposits on. A closed or
    // empty table, or a read error, counts as off and shows no message.
    if (m_tab_mag && m_tab_mag->IsOpen()) {
        try {
            m_tab_mag->Refresh();
            m_tab_mag->Go(1);
            m_depositi = !m_tab_mag->Eof() && m_tab_mag->GetTrimString("DEPOSITI").toUpper() == u"S";
        } catch (const TableError &) {
            m_depositi = false;
        }
    }
    ME_DATA->setDate(Oggi());
    ME_DATA->setFocus();
    m_azzeramento = prima;
}

void Apertura_base::enterEdit(QWidget *w)
{
    Entrata_campo(w);
}

void Apertura_base::exitEdit(QWidget *w)
{
    if (!Uscita_cambiata(w) || m_azzeramento)
        return;
    if (w == ME_DATA) {
        ME_DATA->setDateText(Completa_data(ME_DATA->dateText()));
        if (!ME_DATA->date().isValid()) {
            ME_DATA->setDateText(ui::DateEdit::kEmpty);
            ME_DATA->setFocus();
        }
    } else if (w == AE_CODCAUSA) {
        Cerca_causale_campo(false);
    }
}

// The typed number: kept when it is the accepted causal, forgotten when 0,
// accepted when it passes the filter, else (or from the button) the list.
void Apertura_base::Cerca_causale_campo(bool lista)
{
    const int numero = Stringa_in_intero(AE_CODCAUSA->text());
    const QString xbase = QString::fromLatin1(m_campi.filtro_xbase), sql = QString::fromLatin1(m_campi.filtro_sql);
    if (!lista) {
        // With 12 already accepted, leaving the field with 12 in it searches nothing and keeps the
        // description.
        if (numero == m_causale && numero > 0)
            return;
        if (numero <= 0) {
            m_causale = 0;
            AE_CODCAUSA->clear();
            LB_D_CAUSALE->clear();
            return;
        }
        QString desc;
        const int r = Cerca_causale(numero, desc, false, m_causamag, xbase, sql);
        if (r > 0) {
            m_causale = r;
            LB_D_CAUSALE->setText(desc);
            return;
        }
    }
    // Reached from the button, or after a typed number was not accepted. A result of 0 or less
    // clears the field and drops even a causal accepted earlier, so the number shown and m_causale
    // agree.
    QString desc;
    const int r = Cerca_causale(numero, desc, true, m_causamag, xbase, sql, 300);
    m_causale = r > 0 ? r : 0;
    AE_CODCAUSA->setText(m_causale > 0 ? QString::number(m_causale) : QString());
    LB_D_CAUSALE->setText(m_causale > 0 ? desc : QString());
    AE_CODCAUSA->setFocus();
}

void Apertura_base::BTR_CAUSALEClick()
{
    Cerca_causale_campo(true);
}

void Apertura_base::BTR_AREAPREClick()
{
    const QString scelta = ui::fileDialogs().folder(QStringLiteral("Area prelevamento"), Sessione_corrente().Area_1);
    if (!scelta.isEmpty())
        DE_AREAPRE->setText(QDir::toNativeSeparators(scelta));
}

void Apertura_base::Ferma(const QString &testo, QWidget *fuoco)
{
    Mostra_messaggio(testo);
    Ferma_senza_azzeramento();
    fuoco->setFocus();
}

bool Apertura_base::Data_nel_periodo(Tabella &ditta, const QDate &data)
{
    try {
        ditta.Refresh();
        ditta.GoTop();
        // Both ends of the period count as inside.
        if (data >= ditta.GetDate("DI_DATAILA") && data <= ditta.GetDate("DI_DATAFLA"))
            return true;
        Ferma(QStringLiteral("ATTENZIONE ! Data di registrazione inferiore o superiore al periodo di lavoro"), ME_DATA);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    return false;
}

QString Apertura_base::Cartella() const
{
    return DE_AREAPRE->text().trimmed();
}

bool Apertura_base::Area_diversa_dalla_corrente()
{
    // canonicalPath resolves links and dots, so two spellings of one folder compare equal. It is
    // empty for a folder that does not exist, which therefore passes: true here does not prove
    // that the folder is there.
    const QString scelta = QDir(Cartella()).canonicalPath();
    if (scelta.isEmpty() || scelta != QDir(Sessione_corrente().Area_1).canonicalPath())
        return true;
    Ferma(QStringLiteral("ATTENZIONE ! Area di prelevamento uguale all'area corrente."), DE_AREAPRE);
    return false;
}

// Reads on until the first undeleted movement with m_causale, so the causal has to be chosen
// before. The table is left with order 0 and a moved position, which a caller must not rely on. A
// read error answers false, so that the job does not go on with the check undone.
bool Apertura_base::Movimenti_apertura_assenti(Tabella &movmag, const QString &titolo)
{
    bool presenti = false;
    try {
        movmag.Refresh();
        movmag.SetOrder(0);
        for (movmag.GoTop(); !movmag.Eof() && !presenti; movmag.Skip(1))
            presenti = !movmag.IsDeleted() && movmag.GetInteger("CAUSALE") == m_causale;
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    return !presenti ||
           Conferma(QStringLiteral("ATTENZIONE !\n\nEsistono già movimenti con la causale ") +
                        QString::number(m_causale) +
                        QStringLiteral(" nell'area corrente: un'apertura già generata verrebbe contata due "
                                       "volte.\n\nProseguire ?"),
                    titolo);
}

} // namespace vorn
