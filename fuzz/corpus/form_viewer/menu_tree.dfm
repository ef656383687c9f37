object DeepMenu: TForm
  ClientWidth = 200
  ClientHeight = 120
  Caption = 'Menu tree'
  Menu = MainMenu1
  object MainMenu1: TMainMenu
    Left = 8
    Top = 8
    object Odd0: TMenuItem
      Caption = '&'
      ShortCut = 0
      Enabled = False
      object OddSub0: TMenuItem
        Caption = '&Sub 0'
      end
    end
    object Odd1: TMenuItem
      Caption = '&&'
      ShortCut = 65535
      Visible = False
      object OddSub1: TMenuItem
        Caption = '&Sub 1'
      end
    end
    object Odd2: TMenuItem
      Caption = '-'
      ShortCut = 16463
      object OddSub2: TMenuItem
        Caption = '&Sub 2'
      end
    end
    object Odd3: TMenuItem
      Caption = ''
      ShortCut = 32883
      Enabled = False
      object OddSub3: TMenuItem
        Caption = '&Sub 3'
      end
    end
    object Odd4: TMenuItem
      Caption = 'a&'
      ShortCut = 112
      object OddSub4: TMenuItem
        Caption = '&Sub 4'
      end
    end
    object Odd5: TMenuItem
      Caption = '&&&x'
      ShortCut = 8192
      Visible = False
      object OddSub5: TMenuItem
        Caption = '&Sub 5'
      end
    end
    object Odd6: TMenuItem
      Caption = 'WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW'
      ShortCut = 49152
      Enabled = False
      object OddSub6: TMenuItem
        Caption = '&Sub 6'
      end
    end
    object Odd7: TMenuItem
      Caption = #0'nul'
      ShortCut = 1
      object OddSub7: TMenuItem
        Caption = '&Sub 7'
      end
    end
    object Odd8: TMenuItem
      Caption = 'tab'#9'x'
      ShortCut = 255
      object OddSub8: TMenuItem
        Caption = '&Sub 8'
      end
    end
    object Odd9: TMenuItem
      Caption = '&'#255
      ShortCut = 16384
      Enabled = False
      Visible = False
      object OddSub9: TMenuItem
        Caption = '&Sub 9'
      end
    end
    object Deep0: TMenuItem
      Caption = '&A0'
      object Deep1: TMenuItem
        Caption = '&B1'
        object Deep2: TMenuItem
          Caption = '&C2'
          object Deep3: TMenuItem
            Caption = '&D3'
            object Deep4: TMenuItem
              Caption = '&E4'
              object Deep5: TMenuItem
                Caption = '&F5'
                object Deep6: TMenuItem
                  Caption = '&G6'
                  object Deep7: TMenuItem
                    Caption = '&H7'
                    object Deep8: TMenuItem
                      Caption = '&I8'
                      object Deep9: TMenuItem
                        Caption = '&J9'
                        object Deep10: TMenuItem
                          Caption = '&K10'
                          object Deep11: TMenuItem
                            Caption = '&L11'
                            object Deep12: TMenuItem
                              Caption = '&M12'
                              object Deep13: TMenuItem
                                Caption = '&N13'
                                object Deep14: TMenuItem
                                  Caption = '&O14'
                                  object Deep15: TMenuItem
                                    Caption = '&P15'
                                    object Deep16: TMenuItem
                                      Caption = '&Q16'
                                      object Deep17: TMenuItem
                                        Caption = '&R17'
                                        object Deep18: TMenuItem
                                          Caption = '&S18'
                                          object Deep19: TMenuItem
                                            Caption = '&T19'
                                            object Deep20: TMenuItem
                                              Caption = '&U20'
                                              object Deep21: TMenuItem
                                                Caption = '&V21'
                                                object Deep22: TMenuItem
                                                  Caption = '&W22'
                                                  object Deep23: TMenuItem
                                                    Caption = '&X23'
                                                    object Deep24: TMenuItem
                                                      Caption = '&Y24'
                                                      object Deep25: TMenuItem
                                                        Caption = '&Z25'
                                                        object Deep26: TMenuItem
                                                          Caption = '&A26'
                                                          object Deep27: TMenuItem
                                                            Caption = '&B27'
                                                            object Deep28: TMenuItem
                                                              Caption = '&C28'
                                                              object Deep29: TMenuItem
                                                                Caption = '&D29'
                                                                object Deep30: TMenuItem
                                                                  Caption = '&E30'
                                                                  object Deep31: TMenuItem
                                                                    Caption = '&F31'
                                                                    object Deep32: TMenuItem
                                                                      Caption = '&G32'
                                                                      object Deep33: TMenuItem
                                                                        Caption = '&H33'
                                                                        object Deep34: TMenuItem
                                                                          Caption = '&I34'
                                                                          object Deep35: TMenuItem
                                                                            Caption = '&J35'
                                                                            object Deep36: TMenuItem
                                                                              Caption = '&K36'
                                                                              object Deep37: TMenuItem
                                                                                Caption = '&L37'
                                                                                object Deep38: TMenuItem
                                                                                  Caption = '&M38'
                                                                                  object Deep39: TMenuItem
                                                                                    Caption = '&N39'
                                                                                    object Deep40: TMenuItem
                                                                                      Caption = '&O40'
                                                                                      object Deep41: TMenuItem
                                                                                        Caption = '&P41'
                                                                                        object Deep42: TMenuItem
                                                                                          Caption = '&Q42'
                                                                                          object Deep43: TMenuItem
                                                                                            Caption = '&R43'
                                                                                            object Deep44: TMenuItem
                                                                                              Caption = '&S44'
                                                                                              object Deep45: TMenuItem
                                                                                                Caption = '&T45'
                                                                                                object Deep46: TMenuItem
                                                                                                  Caption = '&U46'
                                                                                                  object Deep47: TMenuItem
                                                                                                    Caption = '&V47'
                                                                                                    object Deep48: TMenuItem
                                                                                                      Caption = '&W48'
                                                                                                      object Deep49: TMenuItem
                                                                                                        Caption = '&X49'
                                                                                                        object Deep50: TMenuItem
                                                                                                          Caption = '&Y50'
                                                                                                          object Deep51: TMenuItem
                                                                                                            Caption = '&Z51'
                                                                                                            object Deep52: TMenuItem
                                                                                                              Caption = '&A52'
                                                                                                              object Deep53: TMenuItem
                                                                                                                Caption = '&B53'
                                                                                                                object Deep54: TMenuItem
                                                                                                                  Caption = '&C54'
                                                                                                                  object Deep55: TMenuItem
                                                                                                                    Caption = '&D55'
                                                                                                                    object Deep56: TMenuItem
                                                                                                                      Caption = '&E56'
                                                                                                                      object Deep57: TMenuItem
                                                                                                                        Caption = '&F57'
                                                                                                                      end
                                                                                                                    end
                                                                                                                  end
                                                                                                                end
                                                                                                              end
                                                                                                            end
                                                                                                          end
                                                                                                        end
                                                                                                      end
                                                                                                    end
                                                                                                  end
                                                                                                end
                                                                                              end
                                                                                            end
                                                                                          end
                                                                                        end
                                                                                      end
                                                                                    end
                                                                                  end
                                                                                end
                                                                              end
                                                                            end
                                                                          end
                                                                        end
                                                                      end
                                                                    end
                                                                  end
                                                                end
                                                              end
                                                            end
                                                          end
                                                        end
                                                      end
                                                    end
                                                  end
                                                end
                                              end
                                            end
                                          end
                                        end
                                      end
                                    end
                                  end
                                end
                              end
                            end
                          end
                        end
                      end
                    end
                  end
                end
              end
            end
          end
        end
      end
    end
  end
  object Edit1: TEdit
    Left = 8
    Top = 8
    Width = 100
    Height = 21
  end
end
