#pragma once
// " Lista Elenco Materie Prime": the articles with production and safety
// data, their commercial and chemical names, CAS and EC numbers, hazard and
// precautionary statements and, in the model "con pittogrammi", their
// pictogram picture.

#include "production/report_distinta.h"

#include <QByteArray>

#include <memory>

class QProgressBar;

namespace vorn {

class TFM_SSDBARCO : public Report_distinta
{
public:
    explicit TFM_SSDBARCO(QWidget *owner);
    ~TFM_SSDBARCO() override;
    QComboBox *CB_MODELLO = nullptr;     // "con pittogrammi", "normale"
    QProgressBar *ProgressBar = nullptr; // the pictogram walk over the rows
    bool Conferma() override;
    void Pulizia() override; // also closes the work table _ARNOCO
    // The designer on the chosen model's template (a personal copy first),
    // then the reset; a template not installed says so.
    void Disegna() override;
    // The layout the two templates ship with.
    static QByteArray Layout_predefinito(bool pittogrammi);

protected:
    // ARTICOLI, DITTA and FORNITOR open for the form's life; the form closes
    // when one cannot be opened.
    bool formShow() override;
    bool Istruzione(QString &sql, Parametri_sql &p, QString &errore) override;
    // Its print builds its rows in more steps: the designer gets the company only.
    bool Righe_nel_disegno() const override { return false; }

private:
    QString Modello() const;
    bool Carica_modello_scelto();
    std::unique_ptr<Tabella> m_arnoco; // _ARNOCO, the run's work table in Area_comune_2
    std::unique_ptr<Tabella> m_articoli, m_ditta, m_fornitor, m_catalogo;
};

// The codes of a FRASI or CONSIGLI value (3 characters at 1, 5, 9, ... 25),
// the non-empty ones joined by " - ".
QString Codici_frasi(const QString &valore);

inline TFM_SSDBARCO *FM_SSDBARCO = nullptr;

} // namespace vorn
