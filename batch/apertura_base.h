#pragma once
// The frame of the opening-movement jobs of a new year: the registration
// date (today), the causal of kind "M" looked up under the job's filter, the
// previous year's folder chosen in a folder dialog and the cost choice; the
// deposit setting read at each reset. A member adds its tables and its job.

#include "batch/lavoro_base.h"
#include "platform/ui/widgets_fwd.h"

#include <QStringList>

class QHBoxLayout;
class QLineEdit;

namespace vorn {

class Tabella;

class Apertura_base : public Lavoro_base
{
public:
    struct Campi
    {
        const char *filtro_xbase; // the causals offered and accepted
        const char *filtro_sql;
        QString etichetta_costo; // "Calcolo valore per costo"
        QStringList costi;       // the first is the default
    };
    Apertura_base(QWidget *owner, const Impostazioni &impostazioni, const Campi &campi);

    void Azzera_variabili() override;
    void BTR_CAUSALEClick();
    void BTR_AREAPREClick();
    int Causale() const { return m_causale; }

    ui::DateEdit *ME_DATA = nullptr;
    ui::AlignEdit *AE_CODCAUSA = nullptr;
    ui::LookupButton *BTR_CAUSALE = nullptr, *BTR_AREAPRE = nullptr;
    ui::DescLabel *LB_D_CAUSALE = nullptr;
    QLineEdit *DE_AREAPRE = nullptr;
    ui::ComboBox *CB_COSTO = nullptr;

protected:
    // The member's CAUSAMAG and TAB_MAG (owned by it).
    void Tabelle_apertura(Tabella &causamag, Tabella &tab_mag);
    // The row of "Area prelevamento", for a control in front of the folder.
    QHBoxLayout *Riga_area() const { return m_riga_area; }
    // A check failed: the message, the input kept, the focus on fuoco.
    void Ferma(const QString &testo, QWidget *fuoco);
    // The date within DI_DATAILA..DI_DATAFLA of DITTA (shown when not).
    bool Data_nel_periodo(Tabella &ditta, const QDate &data);
    QString Cartella() const;
    // The previous year's folder is not the current area (shown when it is).
    bool Area_diversa_dalla_corrente();
    // Movements of the causal already in the current area: an opening run
    // before would be counted twice; true when the user goes on.
    bool Movimenti_apertura_assenti(Tabella &movmag, const QString &titolo);
    bool Depositi() const { return m_depositi; }
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;

private:
    void Cerca_causale_campo(bool lista);
    Campi m_campi;
    Tabella *m_causamag = nullptr, *m_tab_mag = nullptr;
    QHBoxLayout *m_riga_area = nullptr;
    int m_causale = 0;
    bool m_depositi = false;
    bool m_azzeramento = false;
};

} // namespace vorn
