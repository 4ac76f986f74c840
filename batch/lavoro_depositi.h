#pragma once
// The reset and the rebuild of the customer deposits: the batch frame with
// the customer selection panel and the job's kind (CB_TIPOLISTA); the
// rebuild adds the previous year's folder (DE_AREAPRE). Both compute first
// and write in one bracket (lib/ripristini/ripristino_depositi.h). The
// reset form owns CLIDEPAR exclusive while it is open.

#include "batch/lavoro_base.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>
#include <vector>

class QFormLayout;
class QLineEdit;

namespace vorn {

class Selezione_partner;
class Tabella;

class Lavoro_depositi : public Lavoro_base
{
public:
    Lavoro_depositi(QWidget *owner, bool aggiornamento);
    ~Lavoro_depositi() override;

    void Azzera_variabili() override;
    void Lavoro(int tag) override;

    Selezione_partner &Pannello() { return *m_pannello; }
    ui::ComboBox *CB_TIPOLISTA = nullptr;
    QLineEdit *DE_AREAPRE = nullptr; // rebuild only
    ui::LookupButton *BTR_AREAPRE = nullptr;

protected:
    bool formShow() override;
    void closeEvent(QCloseEvent *e) override;
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;

private:
    void Riga(const QString &titolo, std::initializer_list<QWidget *> controlli);
    void Scegli_area();
    void Azzera();
    void Aggiorna();

    bool m_aggiornamento;
    std::unique_ptr<Tabella> m_catalogo, m_clienti, m_articoli, m_tab_mag;
    // The reset's CLIDEPAR, exclusive from show to close; the rebuild's
    // sources and CLIDEPAR, shared.
    std::unique_ptr<Tabella> m_clidepar;
    std::vector<std::unique_ptr<Tabella>> m_sorgenti;
    QFormLayout *m_campi = nullptr;
    std::unique_ptr<Selezione_partner> m_pannello;
    bool m_azzeramento = false;
};

// " Clienti - Azzeramento Deposito Articoli"
class TFM_SECLIAZZDEP : public Lavoro_depositi
{
public:
    explicit TFM_SECLIAZZDEP(QWidget *owner) : Lavoro_depositi(owner, false) {}
};
// " Clienti - Aggiornamento Deposito Articoli"
class TFM_SECLIAGGDEP : public Lavoro_depositi
{
public:
    explicit TFM_SECLIAGGDEP(QWidget *owner) : Lavoro_depositi(owner, true) {}
};

extern TFM_SECLIAZZDEP *FM_SECLIAZZDEP;
extern TFM_SECLIAGGDEP *FM_SECLIAGGDEP;

} // namespace vorn
