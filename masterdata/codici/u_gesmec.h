/*
 * Declares the window that extends the shared card window with two work tables and their grids.
 * The base drives it through the overridden hooks: loading and reset first, then the checks and
 * the two write hooks around the record's own write, then the closing hook. The work tables are
 * held by shared pointers, and the accessors hand them out as references.
 */
#pragma once
// Mechanics (MECCANI) with their absences (PERMESSI) and attendance
// (MECPRE), edited in two work-copy grids and written back on save.

#include "masterdata/comune/anagrafica_base.h"
#include "platform/ui/widgets_fwd.h"

namespace vorn {

class TFM_GESMEC : public TFM_ANAGRAFICA
{
public:
    explicit TFM_GESMEC(QWidget *owner = nullptr);
    ~TFM_GESMEC() override;
    ui::WorkGrid *DBG_PER = nullptr, *DBG_ORE = nullptr;
    Tabella &Permessi_lavoro() { return *m_per; }
    Tabella &Presenze_lavoro() { return *m_pre; }
    void exitEdit(QWidget *w) override;

protected:
    bool formShow() override;
    bool Controlli_salvataggio(bool nuovo) override;
    // True makes the base wrap the record and both write hooks in one registration, so a failure
    // undoes them together.
    bool Salvataggio_con_righe() const override { return true; }
    bool Prima_della_scrittura(bool nuovo) override;
    bool Dopo_la_scrittura(bool nuovo) override;
    void Fine_scrittura() override;
    void Dopo_caricamento() override;
    void Dopo_azzeramento() override;
    bool Eliminazione_ammessa() override;
    bool Dopo_eliminazione() override;
    void Uscita_campo(QWidget *w) override;
    bool Tasto(QWidget *w, QKeyEvent *e) override;
    QString Testo_stato(const QString &stato) const override;

private:
    void Riempi(Tabella &reale, Tabella &lavoro, const char *campo);
    bool Scrivi_copia(Tabella &lavoro, bool presenze, bool nuovo);
    double Limite_giorno(const QString &data) const;
    void Fuoco(QWidget *ora);
    bool m_in_griglia = false;
    bool m_con_invio = false; // Enter pressed: the next exit checks its field
    std::shared_ptr<Tabella> m_per, m_pre;
    std::vector<QLineEdit *> m_giorni;
};

extern TFM_GESMEC *FM_GESMEC;

} // namespace vorn
